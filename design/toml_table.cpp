/*
 * Turns single nodes of a TOML table into checked values. The readers look a key up, leave the
 * target as it was when the key is absent, and otherwise check type first and range second. Every
 * refusal goes through one function that throws with the position in front, so the code after a
 * check may rely on it.
 */
#include "design/toml_table.h"

#include <cmath>

#include "case/case_reader.h"
#include "io/messages.h"
#include "io/streams.h"
#include "text/decimal_text.h"

namespace palancola {

std::string tablePosition(const std::string& path, const toml::source_region& where) {
    return placeText(path, {static_cast<int>(where.begin.line), static_cast<int>(where.begin.column)});
}

// Placed at the key itself, not at its value, since it is the name that is refused.
void TomlTable::unknownKey(const toml::key& key) const {
    fail(key.source(), placed(tr("unknown key '%s' in [%s]"), {messageText(key.str()), name_}));
}

// Never returns: the callers dereference a node's value right after their type check, which holds
// only because this throws.
void TomlTable::fail(const toml::source_region& where, const std::string& message) const {
    throw TableError{tablePosition(path_, where) + message};
}

std::string TomlTable::text(const toml::node& node, const char* key) const {
    if (!node.is_string()) fail(node.source(), placed(tr("%s must be a string"), {named(key)}));
    return std::string(*node.value<std::string_view>());
}

// Takes integers as well as floats, so 5 and 5.0 read alike. TOML can also write inf and nan,
// which are refused here, before any range is compared.
double TomlTable::value(const toml::node& node, const char* key) const {
    if (!node.is_number()) fail(node.source(), placed(tr("%s must be a number"), {named(key)}));
    const double number = *node.value<double>();
    if (!std::isfinite(number)) fail(node.source(), placed(tr("%s must be finite"), {named(key)}));
    return number;
}

void TomlTable::number(const char* key, double& into, bool zeroAllowed, double bound, const char* boundText) const {
    const toml::node* node = table_.get(key);
    if (!node) return;
    const double number = value(*node, key);
    // A zero for u_s passes, as its row allows it, while a zero for a_g is refused.
    if (zeroAllowed ? !(number >= 0) : !(number > 0))
        fail(node->source(),
             placed(zeroAllowed ? tr("%s must be at least 0") : tr("%s must be above 0"), {named(key)}));
    if (number > bound) fail(node->source(), placed(tr("%s must be at most %s"), {named(key), boundText}));
    into = number;
}

void TomlTable::optionalNumber(const char* key, std::optional<double>& into, bool zeroAllowed, double bound,
                               const char* boundText) const {
    if (!table_.get(key)) return;
    // Read into a local first, so that into stays without a value if the reading throws.
    double number = 0;
    this->number(key, number, zeroAllowed, bound, boundText);
    into = number;
}

void TomlTable::fraction(const char* key, double& into) const {
    const toml::node* node = table_.get(key);
    if (!node) return;
    into = value(*node, key);
    if (!(into > 0 && into <= 1)) fail(node->source(), placed(tr("%s must lie above 0 and at most 1"), {named(key)}));
}

std::optional<int> TomlTable::wholeNumber(const char* key, int least, int most) const {
    const toml::node* node = table_.get(key);
    if (!node) return std::nullopt;
    // A float is refused even when its value is whole: 3.0 is no answer for a count.
    if (!node->is_integer()) fail(node->source(), placed(tr("%s must be a whole number"), {named(key)}));
    const long long number = *node->value<long long>();
    // Compared as long long, before the cast, so a number too large for int is refused and not cut
    // down into the range.
    if (number < least || number > most)
        fail(node->source(),
             placed(tr("%s must be from %s to %s"), {named(key), std::to_string(least), std::to_string(most)}));
    return static_cast<int>(number);
}

void TomlTable::range(const char* key, double& into, double least, double most, const char* table) const {
    const toml::node* node = table_.get(key);
    if (!node) return;
    into = value(*node, key);
    // Both ends are allowed: for S_S, from 0.9 to 1.8, 1.8 passes and 1.9 is refused.
    if (!(into >= least && into <= most))
        fail(node->source(), placed(tr("%s must lie from %s to %s (table %s)"),
                                    {named(key), decimalText(least, 1), decimalText(most, 1), table}));
}

}  // namespace palancola
