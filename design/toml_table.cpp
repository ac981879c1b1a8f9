#include "design/toml_table.h"

#include <cmath>

#include "io/streams.h"

namespace palancola {

std::string tablePosition(const std::string& path, const toml::source_region& where) {
    return messageText(path) + ":" + std::to_string(where.begin.line) + ":" + std::to_string(where.begin.column) + ": ";
}

void TomlTable::onlyKeys(std::initializer_list<const char*> known) const {
    for (auto&& [key, node] : table_) {
        bool isKnown = false;
        for (const char* name : known) isKnown = isKnown || key.str() == name;
        if (!isKnown) fail(key.source(), "unknown key '" + messageText(key.str()) + "' in [" + name_ + "]");
    }
}

void TomlTable::fail(const toml::source_region& where, const std::string& message) const {
    throw TableError{tablePosition(path_, where) + message};
}

std::string TomlTable::text(const toml::node& node, const char* key) const {
    if (!node.is_string()) fail(node.source(), named(key) + " must be a string");
    return std::string(*node.value<std::string_view>());
}

double TomlTable::value(const toml::node& node, const char* key) const {
    if (!node.is_number()) fail(node.source(), named(key) + " must be a number");
    const double number = *node.value<double>();
    if (!std::isfinite(number)) fail(node.source(), named(key) + " must be finite");
    return number;
}

void TomlTable::number(const char* key, double& into, bool zeroAllowed, double bound, const char* boundText) const {
    const toml::node* node = table_.get(key);
    if (!node) return;
    const double number = value(*node, key);
    if (zeroAllowed ? !(number >= 0) : !(number > 0))
        fail(node->source(), named(key) + (zeroAllowed ? " must be at least 0" : " must be above 0"));
    if (number > bound) fail(node->source(), named(key) + " must be at most " + boundText);
    into = number;
}

void TomlTable::optionalNumber(const char* key, std::optional<double>& into, double bound,
                               const char* boundText) const {
    if (!table_.get(key)) return;
    double number = 0;
    this->number(key, number, true, bound, boundText);
    into = number;
}

void TomlTable::optionalPositive(const char* key, std::optional<double>& into, double bound,
                                 const char* boundText) const {
    if (!table_.get(key)) return;
    double number = 0;
    positive(key, number, bound, boundText);
    into = number;
}

void TomlTable::fraction(const char* key, double& into) const {
    const toml::node* node = table_.get(key);
    if (!node) return;
    into = value(*node, key);
    if (!(into > 0 && into <= 1)) fail(node->source(), named(key) + " must lie above 0 and at most 1");
}

std::optional<int> TomlTable::wholeNumber(const char* key, int least, int most) const {
    const toml::node* node = table_.get(key);
    if (!node) return std::nullopt;
    if (!node->is_integer()) fail(node->source(), named(key) + " must be a whole number");
    const long long number = *node->value<long long>();
    if (number < least || number > most)
        fail(node->source(), named(key) + " must be from " + std::to_string(least) + " to " + std::to_string(most));
    return static_cast<int>(number);
}

}  // namespace palancola
