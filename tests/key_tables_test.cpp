// The tables of keys against what is written of them elsewhere: the key
// tables of the README and of doc/, and the case file that --new-case
// writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/new_case.h"
#include "case/case_file_keys.h"
#include "case/case_reader.h"
#include "case/case_rules.h"
#include "design/table_keys.h"
#include "tests/three_soils.h"

using namespace palancola;

namespace {

// Each key with its unit, "" for none.
using Keys = std::map<std::string, std::string>;

template <typename Row, std::size_t size>
Keys keysOf(const Row (&rows)[size]) {
    Keys keys;
    for (const Row& row : rows) keys[std::string(row.name)] = std::string(row.unit);
    return keys;
}

std::string sourceText(const std::string& file) {
    std::ifstream in(std::string(PALANCOLA_SOURCE_DIR) + "/" + file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A unit as the docs write it, as the tables do: kN/m² as kN/m2, "—" for
// none.
std::string plainUnit(std::string unit) {
    for (const auto& [pretty, plain] : {std::pair{"²", "2"}, {"³", "3"}, {"—", ""}})
        for (std::size_t at; (at = unit.find(pretty)) != std::string::npos;)
            unit.replace(at, std::string(pretty).size(), plain);
    return unit;
}

// The tables of a markdown text whose header is "| <title> | Unit | ...":
// each key of a row's first cell (`a`, `b`; `[[soil]]` as soil) with the
// unit of its second.
std::vector<Keys> docTables(const std::string& text, const std::string& title) {
    std::vector<Keys> tables;
    std::istringstream lines(text);
    bool inside = false;
    const std::regex key("`\\[*([A-Za-z_0-9]+)\\]*`");
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("| " + title + " | Unit |", 0) == 0) {
            tables.emplace_back();
            inside = true;
        } else if (line.empty() || line[0] != '|') {
            inside = false;
        } else if (inside && line.rfind("|---", 0) != 0) {
            const std::size_t first = line.find(" | ");
            const std::size_t second = line.find(" | ", first + 3);
            const std::string keys = line.substr(0, first);
            const std::string unit = plainUnit(line.substr(first + 3, second - first - 3));
            for (std::sregex_iterator found(keys.begin(), keys.end(), key), end; found != end; ++found)
                tables.back()[(*found)[1]] = unit;
        }
    }
    return tables;
}

void expectSameKeys(const Keys& table, const Keys& documented, const std::string& where) {
    for (const auto& [name, unit] : table) {
        const auto found = documented.find(name);
        if (found == documented.end())
            ADD_FAILURE() << where << " does not name " << name;
        else
            EXPECT_EQ(found->second, unit) << where << ": the unit of " << name;
    }
    for (const auto& [name, unit] : documented)
        EXPECT_TRUE(table.count(name)) << where << " names " << name << ", which the program does not read";
}

}  // namespace

TEST(KeyTables, TheDocsNameEveryKeyWithItsUnitAndNoOther) {
    const struct {
        const char* title;
        Keys keys;
        std::vector<const char*> files;
    } readers[] = {
        {"Key", keysOf(CASE_FILE_KEYS), {"README.md"}},
        {"`[[soil]]` key", keysOf(SOIL_KEYS), {"README.md"}},
        {"`[design]` key", keysOf(DESIGN_KEYS), {"README.md", "doc/design-checks.md"}},
        {"`[seismic]` key", keysOf(SEISMIC_KEYS), {"doc/design-checks.md"}},
    };
    for (const auto& reader : readers) {
        for (const char* file : reader.files) {
            const std::vector<Keys> tables = docTables(sourceText(file), reader.title);
            ASSERT_EQ(tables.size(), 1u) << file << ": the tables of " << reader.title;
            expectSameKeys(reader.keys, tables[0], std::string(file) + "'s table of " + reader.title);
        }
    }
}

// Every key the template writes, given or behind a "#", is a key of its
// table, and its comment begins with the table's unit; a key without a
// unit has none there.
TEST(KeyTables, TheNewCaseWritesKeysOfTheTablesWithTheirUnits) {
    const std::string path = ::testing::TempDir() + "new_case_keys.toml";
    std::remove(path.c_str());
    ASSERT_EQ(writeNewCase(path), 0);
    std::ifstream in(path);
    std::remove(path.c_str());

    const Keys top = keysOf(CASE_FILE_KEYS), soil = keysOf(SOIL_KEYS), design = keysOf(DESIGN_KEYS),
               seismic = keysOf(SEISMIC_KEYS);
    std::set<std::string> units;
    for (const Keys* table : {&top, &soil, &design, &seismic})
        for (const auto& [name, unit] : *table)
            if (!unit.empty()) units.insert(unit);
    const struct {
        const char* table;
        const Keys* keys;
    } sections[] = {{"the case file", &top}, {"[[soil]]", &soil}, {"[design]", &design}};
    std::size_t section = 0;
    std::map<std::size_t, int> written;
    const std::regex keyLine("^(# )?([A-Za-z_0-9]+) = [^#]*# (.*)$");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("[[soil]]", 0) == 0) section = 1;
        if (line.rfind("# [design]", 0) == 0) section = 2;
        std::smatch match;
        if (!std::regex_match(line, match, keyLine)) continue;
        const std::string key = match[2], comment = match[3];
        const Keys& keys = *sections[section].keys;
        ++written[section];
        const auto row = keys.find(key);
        if (row == keys.end()) {
            ADD_FAILURE() << key << " is not a key of " << sections[section].table;
            continue;
        }
        const std::string word = comment.substr(0, comment.find_first_of(":, "));
        if (row->second.empty())
            EXPECT_FALSE(units.count(word)) << key << " has no unit, the template gives " << word;
        else
            EXPECT_EQ(word, row->second) << key << ": " << line;
    }
    for (std::size_t i = 0; i < std::size(sections); ++i)
        EXPECT_GT(written[i], 0) << "no key of " << sections[i].table << " read from the template";
}

namespace {

// The three soils with Coulomb's wall friction, a surcharge and the clay
// undrained: a case in which every bounded key is given, and which breaks
// no rule.
std::string everyBoundedKey() {
    std::string text = THREE_SOILS;
    text.replace(text.find("trial_lengths"), 0,
                 "surcharge = 10\nsurcharge_permanent = 5\nearth_pressure = \"coulomb\"\ndelta_active = 20\n"
                 "delta_passive = 10\n");
    const std::string clay = "c = 5.0\nka = 0.4217\nkp = 2.3712";
    return text.replace(text.find(clay), clay.size(), "cu = 40");
}

// Sets a key's member of a record to value; false where the row names no
// number member, or an absent one the case does not give.
template <typename Record>
bool setValue(const KeyField<Record>& field, Record& record, double value) {
    if (field.single)
        record.*field.single = static_cast<float>(value);
    else if (field.optionalSingle && record.*field.optionalSingle)
        record.*field.optionalSingle = static_cast<float>(value);
    else if (field.angle && record.*field.angle)
        record.*field.angle = value;
    else
        return false;
    return true;
}

std::size_t faultsOf(const CaseFile& caseFile, const std::string& key) {
    std::size_t faults = 0;
    for (const CaseFault& fault : checkCase(caseFile)) faults += fault.key == key;
    return faults;
}

// Past each end of a range a key has one fault more than at the end
// itself, where other rules of the key may hold it already (δ ≤ φ′,
// γsat ≥ γ): a range rule that is missing, or whose bound is not the
// table's, fails here.
template <typename Record, typename RecordOf>
void expectRulesHoldTheRange(const CaseFileKey<Record>& row, const CaseFile& sound, const std::string& key,
                             RecordOf recordOf) {
    auto faultsAt = [&](double value) -> std::optional<std::size_t> {
        CaseFile changed = sound;
        if (!setValue(row.field, recordOf(changed), value)) return std::nullopt;
        return faultsOf(changed, key);
    };
    std::vector<std::pair<double, double>> ends{{row.range.least, row.range.least - 1}};
    if (std::isfinite(row.range.most)) ends.emplace_back(row.range.most, row.range.most + 1);
    for (const auto& [end, past] : ends) {
        const std::optional<std::size_t> atEnd = faultsAt(end), pastEnd = faultsAt(past);
        ASSERT_TRUE(atEnd && pastEnd) << key << ": the case gives no number to change";
        EXPECT_EQ(*pastEnd, *atEnd + 1) << key << " = " << past << " against " << key << " = " << end;
    }
}

}  // namespace

TEST(KeyTables, TheCaseRulesHoldEachKeyToItsRange) {
    const CaseFileReading reading = parseCaseFile(everyBoundedKey(), "bounded.toml");
    ASSERT_TRUE(reading.faults.empty()) << reading.faults.front();
    const CaseFile& sound = reading.caseFile;
    // δ past φ′ is a fault of its own, found only once every value is in
    // its range: the angles of wall friction are seen on soils whose Ka and
    // Kp are given.
    CaseFile givenCoefficients = sound;
    givenCoefficients.soils[1].phi.reset();
    givenCoefficients.soils[1].ka = 0.33f;
    givenCoefficients.soils[1].kp = 3.0f;
    ASSERT_TRUE(checkCase(givenCoefficients).empty());
    for (const CaseFileKey<CaseFile>& row : CASE_FILE_KEYS)
        if (row.range.bounded)
            expectRulesHoldTheRange(row, row.read == KeyRead::angle ? givenCoefficients : sound, std::string(row.name),
                                    [](CaseFile& c) -> CaseFile& { return c; });
    // Each soil key on the first soil that gives it.
    for (const CaseFileKey<CaseSoil>& row : SOIL_KEYS) {
        if (!row.range.bounded) continue;
        std::size_t soil = 0;
        for (; soil < sound.soils.size(); ++soil) {
            CaseSoil probe = sound.soils[soil];
            if (setValue(row.field, probe, 0)) break;
        }
        ASSERT_LT(soil, sound.soils.size()) << row.name << ": no soil gives it";
        expectRulesHoldTheRange(row, sound, "soil." + std::to_string(soil + 1) + "." + std::string(row.name),
                                [soil](CaseFile& c) -> CaseSoil& { return c.soils[soil]; });
    }
}
