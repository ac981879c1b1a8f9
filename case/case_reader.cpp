// The case file from TOML into its plain record. Every key must be one the
// program knows and of its type; the rules of the values themselves are
// checkCase's (case_rules.h), which a study applies again to each case.
//
// toml++ comes in through case/toml.h, which mends its one fault; every
// file that reads TOML includes it so.
#include "case/toml.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "case/case_file.h"
#include "case/case_rules.h"
#include "io/file_text.h"
#include "io/streams.h"

namespace palancola {

constexpr std::size_t MAX_CASE_FILE_BYTES = std::size_t(1) << 20;

SourcePosition positionOf(const CaseFile& caseFile, const std::string& key) {
    for (std::string name = key;;) {
        const auto found = caseFile.positions.find(name);
        if (found != caseFile.positions.end()) return found->second;
        // "soil.2.phi" without its own position: that of "soil.2".
        const std::size_t dot = name.rfind('.');
        if (dot == std::string::npos) return {1, 1};
        name.erase(dot);
    }
}

static SourcePosition startOf(const toml::source_region& region) {
    return {static_cast<int>(region.begin.line), static_cast<int>(region.begin.column)};
}

namespace {

// The keys of a table, and the faults of its reading in the order of the
// file.
class TableReader {
public:
    TableReader(const toml::table& table, std::string prefix, std::string_view text, CaseFile& caseFile,
                std::vector<std::pair<SourcePosition, std::string>>& faults)
        : table_(table), prefix_(std::move(prefix)), text_(text), caseFile_(caseFile), faults_(faults) {}

    // Every key of the table must be one of these.
    void onlyKeys(std::initializer_list<std::string_view> known) {
        for (auto&& [key, node] : table_) {
            const bool isKnown = std::find(known.begin(), known.end(), key.str()) != known.end();
            if (!isKnown) fault(startOf(key.source()), "unknown key '" + std::string(key.str()) + "'");
        }
    }

    const toml::node* find(std::string_view key) {
        const toml::node* node = table_.get(key);
        if (node != nullptr) caseFile_.positions[name(key)] = startOf(node->source());
        return node;
    }

    // A number that the records take as it is: a single, read from its
    // text as the dialogue reads an answer (an integer exactly, a real
    // rounded once from its decimal text).
    std::optional<float> single(std::string_view key) {
        const toml::node* node = find(key);
        if (node == nullptr) return std::nullopt;
        return singleOf(*node, name(key));
    }
    std::optional<float> singleOf(const toml::node& node, const std::string& what) {
        if (const auto* integer = node.as_integer()) return static_cast<float>(integer->get());
        if (const auto* real = node.as_floating_point()) {
            if (!std::isfinite(real->get())) return notFinite(node, what);
            return std::strtof(numberText(node.source()).c_str(), nullptr);
        }
        fault(startOf(node.source()), what + " must be a number");
        return std::nullopt;
    }

    // An angle or any number that only a formula of the case uses.
    std::optional<double> real(std::string_view key) {
        const toml::node* node = find(key);
        if (node == nullptr) return std::nullopt;
        if (const auto* integer = node->as_integer()) return static_cast<double>(integer->get());
        if (const auto* real = node->as_floating_point()) {
            if (!std::isfinite(real->get())) return notFinite(*node, name(key));
            return real->get();
        }
        fault(startOf(node->source()), name(key) + " must be a number");
        return std::nullopt;
    }

    std::optional<std::string> text(std::string_view key) {
        const toml::node* node = find(key);
        if (node == nullptr) return std::nullopt;
        if (const auto* string = node->as_string()) return string->get();
        fault(startOf(node->source()), name(key) + " must be a text in quotes");
        return std::nullopt;
    }

    float required(std::string_view key) {
        if (table_.get(key) == nullptr) {
            missing(key);
            return 0;
        }
        return single(key).value_or(0.0f);
    }

    void missing(std::string_view what) {
        fault(startOf(table_.source()), "missing key " + std::string(what) + where());
    }

    void fault(SourcePosition at, std::string message) { faults_.emplace_back(at, std::move(message)); }

    // The key's name as a study gives it: "soil.2.phi".
    std::string name(std::string_view key) const {
        return prefix_.empty() ? std::string(key) : prefix_ + "." + std::string(key);
    }

private:
    std::string where() const { return prefix_.empty() ? "" : " in " + prefix_; }

    std::nullopt_t notFinite(const toml::node& node, const std::string& what) {
        fault(startOf(node.source()), what + " must be a finite number");
        return std::nullopt;
    }

    // The text of a number in the file, without the underscores that TOML
    // allows between its digits. Its column counts characters, not bytes.
    std::string numberText(const toml::source_region& region) const {
        std::size_t at = 0;
        for (auto line = region.begin.line; line > 1 && at < text_.size(); --line) {
            at = text_.find('\n', at);
            at = at == std::string_view::npos ? text_.size() : at + 1;
        }
        const auto continuation = [this](std::size_t i) {
            return (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80;
        };
        for (auto column = region.begin.column; column > 1 && at < text_.size(); --column) {
            ++at;
            while (at < text_.size() && continuation(at)) ++at;
        }
        std::string number;
        for (; at < text_.size(); ++at) {
            const char c = text_[at];
            if (c == '_') continue;
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-')) break;
            number += c;
        }
        return number;
    }

    const toml::table& table_;
    const std::string prefix_;
    const std::string_view text_;
    CaseFile& caseFile_;
    std::vector<std::pair<SourcePosition, std::string>>& faults_;
};

}  // namespace

static void readTrialLengths(const toml::node& node, CaseFile& caseFile, TableReader& reader) {
    const toml::array* lengths = node.as_array();
    if (lengths == nullptr) {
        reader.fault(startOf(node.source()), "trial_lengths must be a list of numbers, [11.5, 12.0]");
        return;
    }
    if (lengths->size() > 3) reader.fault(startOf(node.source()), "trial_lengths holds 3 values at most");
    for (const toml::node& length : *lengths) {
        const std::string key = "trial_lengths." + std::to_string(caseFile.trialLengths.size() + 1);
        caseFile.positions[key] = startOf(length.source());
        caseFile.trialLengths.push_back(reader.singleOf(length, key).value_or(0.0f));
    }
}

static void readSoil(const toml::table& table, int number, std::string_view text, CaseFile& caseFile,
                     std::vector<std::pair<SourcePosition, std::string>>& faults) {
    const std::string prefix = "soil." + std::to_string(number);
    caseFile.positions[prefix] = startOf(table.source());
    TableReader reader(table, prefix, text, caseFile, faults);
    reader.onlyKeys({"name", "bottom", "gamma", "gamma_sat", "c", "phi", "ka", "kp", "cu"});
    CaseSoil soil;
    if (const auto name = reader.text("name"))
        soil.name = *name;
    else if (table.get("name") == nullptr)
        reader.missing("name");
    soil.bottom = reader.required("bottom");
    soil.gamma = reader.required("gamma");
    soil.gammaSat = reader.required("gamma_sat");
    // An undrained soil gives cu for its strength, and no c.
    soil.cu = reader.single("cu");
    if (table.get("cu") == nullptr) {
        soil.c = reader.required("c");
    } else if (const auto c = reader.single("c")) {
        soil.c = *c;
        reader.fault(positionOf(caseFile, prefix + ".cu"),
                     prefix + " (" + soil.name + "): cu (undrained) stands without c");
    }
    soil.phi = reader.real("phi");
    soil.ka = reader.single("ka");
    soil.kp = reader.single("kp");
    caseFile.soils.push_back(soil);
}

static void readTop(const toml::table& top, std::string_view text, CaseFile& caseFile,
                    std::vector<std::pair<SourcePosition, std::string>>& faults) {
    TableReader reader(top, "", text, caseFile, faults);
    reader.onlyKeys({"title", "anchor_depth", "excavation_depth", "water_depth_behind", "water_depth_front",
                     "surcharge", "surcharge_permanent", "trial_lengths", "earth_pressure", "delta_active",
                     "delta_passive", "soil",
                     // Tables read elsewhere: accepted here as they are.
                     TABLES_READ_ELSEWHERE[0], TABLES_READ_ELSEWHERE[1]});
    if (const auto title = reader.text("title")) caseFile.title = *title;
    caseFile.anchorDepth = reader.required("anchor_depth");
    caseFile.excavationDepth = reader.required("excavation_depth");
    caseFile.waterDepthBehind = reader.single("water_depth_behind");
    if (const toml::node* front = reader.find("water_depth_front"); front != nullptr && front->is_string()) {
        if (front->as_string()->get() == "floor") {
            caseFile.waterFrontAtFloor = true;
            caseFile.waterDepthFront = caseFile.excavationDepth;
        } else {
            reader.fault(startOf(front->source()), "water_depth_front must be a depth in m or \"floor\"");
        }
    } else {
        caseFile.waterDepthFront = reader.single("water_depth_front");
    }
    caseFile.surchargeVariable = reader.single("surcharge").value_or(0.0f);
    caseFile.surchargePermanent = reader.single("surcharge_permanent").value_or(0.0f);
    if (const toml::node* lengths = reader.find("trial_lengths")) readTrialLengths(*lengths, caseFile, reader);
    if (const auto theory = reader.text("earth_pressure")) {
        if (*theory == "coulomb")
            caseFile.earthPressure = EarthPressureTheory::coulomb;
        else if (*theory != "rankine")
            reader.fault(positionOf(caseFile, "earth_pressure"), "earth_pressure must be \"rankine\" or \"coulomb\"");
    }
    caseFile.deltaActive = reader.real("delta_active");
    caseFile.deltaPassive = reader.real("delta_passive");
    for (std::string_view elsewhere : TABLES_READ_ELSEWHERE) {
        if (const toml::node* table = reader.find(elsewhere); table != nullptr && !table->is_table())
            reader.fault(startOf(table->source()),
                         std::string(elsewhere) + " must be a table, [" + std::string(elsewhere) + "]");
    }

    const toml::node* soils = reader.find("soil");
    if (soils == nullptr) {
        reader.missing("soil: at least one [[soil]] table");
        return;
    }
    const toml::array* tables = soils->as_array();
    if (tables == nullptr || !tables->is_array_of_tables()) {
        reader.fault(startOf(soils->source()), "soil must be tables [[soil]], one for each soil from the top down");
        return;
    }
    int number = 0;
    for (const toml::node& soil : *tables) readSoil(*soil.as_table(), ++number, text, caseFile, faults);
}

CaseFileReading parseCaseFile(std::string_view text, const std::string& path) {
    CaseFileReading reading;
    CaseFile& caseFile = reading.caseFile;
    caseFile.path = path;
    caseFile.text = std::string(text);
    const auto prefix = [&path](SourcePosition at) {
        return path + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": ";
    };

    toml::parse_result parsed = toml::parse(std::string_view(caseFile.text), std::string_view(path));
    if (!parsed) {
        reading.faults.push_back(prefix(startOf(parsed.error().source())) + std::string(parsed.error().description()));
        return reading;
    }
    std::vector<std::pair<SourcePosition, std::string>> faults;
    readTop(parsed.table(), caseFile.text, caseFile, faults);
    // The rules of the values are for a record whose keys are all there.
    if (faults.empty()) {
        for (const CaseFault& fault : checkCase(caseFile))
            faults.emplace_back(positionOf(caseFile, fault.key), fault.message);
    }
    std::stable_sort(faults.begin(), faults.end(), [](const auto& a, const auto& b) {
        return a.first.line != b.first.line ? a.first.line < b.first.line : a.first.column < b.first.column;
    });
    for (const auto& [at, message] : faults) reading.faults.push_back(prefix(at) + message);
    return reading;
}

CaseFileReading readCaseFile(const std::string& path) {
    CaseFileReading reading;
    reading.caseFile.path = path;
    const FileText file = readFileText(path, MAX_CASE_FILE_BYTES);
    if (file.error != 0) {
        reading.faults.push_back("cannot read " + quotedName(path) + ": " + std::strerror(file.error));
    } else if (file.tooLong) {
        // /dev/zero, say: no wall takes a mebibyte to describe.
        reading.faults.push_back("cannot read " + quotedName(path) + ": longer than " +
                                 std::to_string(MAX_CASE_FILE_BYTES) + " bytes, not a case file");
    } else {
        return parseCaseFile(file.text, path);
    }
    return reading;
}

}  // namespace palancola
