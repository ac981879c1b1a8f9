// One table of a TOML file read key by key: each value of its type and
// inside its range, or a fault thrown with the file, line and column and
// the key by the table's name ("design.fy must be at least 100 MPa").
#pragma once
#include <optional>
#include <string>

#include "case/toml.h"

namespace palancola {

// Why a value of a table cannot be taken: where, and what.
struct TableError {
    std::string text;
};

// "path:line:column: ", where a fault is.
std::string tablePosition(const std::string& path, const toml::source_region& where);

class TomlTable {
public:
    TomlTable(const toml::table& table, std::string path, std::string name)
        : table_(table), path_(std::move(path)), name_(std::move(name)) {}

    // Every key of the table must be one of those of its rows (table_keys.h).
    template <typename Rows>
    void onlyKeys(const Rows& known) const {
        for (auto&& [key, node] : table_) {
            bool isKnown = false;
            for (const auto& row : known) isKnown = isKnown || key.str() == row.name;
            if (!isKnown) unknownKey(key);
        }
    }

    const toml::node* get(const char* key) const { return table_.get(key); }
    const toml::table& table() const { return table_; }

    [[noreturn]] void fail(const toml::source_region& where, const std::string& message) const;

    std::string text(const toml::node& node, const char* key) const;
    double value(const toml::node& node, const char* key) const;

    // A number from a floor (0 allowed, or above 0) up to a bound, the
    // bound allowed: no value outside the range in which walls are built.
    void number(const char* key, double& into, bool zeroAllowed, double bound, const char* boundText) const;
    // The same of a value that is absent until it is given.
    void optionalNumber(const char* key, std::optional<double>& into, bool zeroAllowed, double bound,
                        const char* boundText) const;
    // A number above 0 and at most 1, as a factor that reduces.
    void fraction(const char* key, double& into) const;
    std::optional<int> wholeNumber(const char* key, int least, int most) const;
    // A number from least to most, the bounds of a code's table, which
    // the message names.
    void range(const char* key, double& into, double least, double most, const char* table) const;

    // "design.fy": the key as the messages name it.
    std::string named(const char* key) const { return name_ + "." + key; }

private:
    [[noreturn]] void unknownKey(const toml::key& key) const;

    const toml::table& table_;
    std::string path_;
    std::string name_;
};

}  // namespace palancola
