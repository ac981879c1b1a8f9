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

#include "analysis/problem.h"
#include "case/case_document.h"
#include "case/case_file_keys.h"
#include "case/case_reader.h"
#include "case/case_rules.h"
#include "io/file_text.h"
#include "io/messages.h"
#include "io/streams.h"
#include "text/csv_number.h"
#include "text/plain_decimal.h"

namespace palancola {

constexpr std::size_t MAX_CASE_FILE_BYTES = std::size_t(1) << 20;

SourcePosition positionOf(const CaseFile& caseFile, const std::string& key) {
    for (std::string name = key;;) {
        for (const auto& [given, at] : caseFile.positions)
            if (given == name) return at;
        // "soil.2.phi" without its own position: that of "soil.2".
        const std::size_t dot = name.rfind('.');
        if (dot == std::string::npos) return {1, 1};
        name.erase(dot);
    }
}

static SourcePosition startOf(const toml::source_region& region) {
    return {static_cast<int>(region.begin.line), static_cast<int>(region.begin.column)};
}

// In the order of the file.
static bool before(SourcePosition a, SourcePosition b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
}

namespace {

// Places of the file's text by their line and column, as toml++ counts
// them: a column counts characters, not bytes, and a byte order mark at the
// start of the file is not counted. Asked for in the order of the file,
// they take one walk through the text, however many there are.
class TextWalk {
public:
    explicit TextWalk(std::string_view text) : text_(text) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
    }

    // The byte at which the place begins; a place before the last one
    // asked for gives that one's byte.
    std::size_t offsetOf(SourcePosition place) {
        for (; line_ < place.line && at_ < text_.size(); ++line_) {
            const std::size_t end = text_.find('\n', at_);
            at_ = end == std::string_view::npos ? text_.size() : end + 1;
            column_ = 1;
        }
        for (; column_ < place.column && at_ < text_.size(); ++column_) {
            ++at_;
            while (at_ < text_.size() && (static_cast<unsigned char>(text_[at_]) & 0xC0) == 0x80) ++at_;
        }
        return at_;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
    int column_ = 1;
};

// The texts of the file's numbers, each found from its own place: the
// places of every number of the document, sorted, reached in one walk.
class NumberTexts {
public:
    NumberTexts(const toml::table& document, std::string_view text) {
        collect(document);
        std::sort(numbers_.begin(), numbers_.end(),
                  [](const Number& a, const Number& b) { return before(a.at, b.at); });
        TextWalk walk(text);
        for (Number& number : numbers_) {
            number.offset = walk.offsetOf(number.at);
            // Up to the first character that no number holds.
            std::size_t end = number.offset;
            while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                                         text[end] == '+' || text[end] == '-' || text[end] == '_'))
                ++end;
            number.written = text.substr(number.offset, end - number.offset);
        }
    }

    // The number's text as the file writes it, underscores and all; empty
    // for a node that is no number.
    std::string_view written(const toml::node& node) const {
        const Number* number = find(startOf(node.source()));
        return number == nullptr ? std::string_view() : number->written;
    }
    // The byte at which it begins.
    std::size_t offset(const toml::node& node) const {
        const Number* number = find(startOf(node.source()));
        return number == nullptr ? 0 : number->offset;
    }

private:
    struct Number {
        SourcePosition at;
        std::size_t offset = 0;
        std::string_view written;
    };

    void collect(const toml::node& node) {
        if (const toml::table* table = node.as_table()) {
            for (auto&& [key, value] : *table) collect(value);
        } else if (const toml::array* array = node.as_array()) {
            for (const toml::node& value : *array) collect(value);
        } else if (node.is_integer() || node.is_floating_point()) {
            numbers_.push_back({startOf(node.source()), 0, {}});
        }
    }

    const Number* find(SourcePosition at) const {
        const auto found =
            std::lower_bound(numbers_.begin(), numbers_.end(), at,
                             [](const Number& number, SourcePosition p) { return before(number.at, p); });
        if (found == numbers_.end() || found->at.line != at.line || found->at.column != at.column) return nullptr;
        return &*found;
    }

    std::vector<Number> numbers_;
};

// The keys of a table, and the faults of its reading in the order of the
// file.
class TableReader {
public:
    TableReader(const toml::table& table, std::string prefix, const NumberTexts& numbers, CaseFile& caseFile,
                std::vector<std::pair<SourcePosition, std::string>>& faults)
        : table_(table), prefix_(std::move(prefix)), numbers_(numbers), caseFile_(caseFile), faults_(faults) {}

    // Every key of the table must be one of those of its rows.
    template <typename Record, std::size_t size>
    void onlyKeys(const CaseFileKey<Record> (&known)[size]) {
        for (auto&& [key, node] : table_) {
            const bool isKnown = std::any_of(
                known, known + size, [&key = key](const CaseFileKey<Record>& row) { return row.name == key.str(); });
            if (!isKnown) fault(startOf(key.source()), placed(tr("unknown key %s"), {quotedName(key.str())}));
        }
    }

    // A key read as its row says, into the record; false for a key with a
    // reading of its own, which is left to the caller.
    template <typename Record>
    bool readPlain(const CaseFileKey<Record>& key, Record& record) {
        switch (key.read) {
        case KeyRead::text:
        case KeyRead::requiredText:
            if (const auto text = this->text(key.name))
                record.*key.field.text = *text;
            else if (key.read == KeyRead::requiredText && table_.get(key.name) == nullptr)
                missing(key.name);
            return true;
        case KeyRead::number: record.*key.field.single = required(key.name); return true;
        case KeyRead::numberOrZero: record.*key.field.single = single(key.name).value_or(0.0f); return true;
        case KeyRead::optionalNumber: record.*key.field.optionalSingle = single(key.name); return true;
        case KeyRead::angle: record.*key.field.angle = real(key.name); return true;
        default: return false;
        }
    }

    const toml::node* find(std::string_view key) {
        const toml::node* node = table_.get(key);
        // A key read twice is kept twice, at the same place.
        if (node != nullptr) caseFile_.positions.emplace_back(name(key), startOf(node->source()));
        return node;
    }

    // A number that the records take as it is: a single, read from its
    // text as the dialogue reads an answer (an integer exactly, a real
    // rounded once from its decimal text).
    std::optional<float> single(std::string_view key) {
        const toml::node* node = find(key);
        if (node == nullptr) return std::nullopt;
        return singleOf(*node, key);
    }
    // The same of a node of the table, key its name in it.
    std::optional<float> singleOf(const toml::node& node, std::string_view key) {
        if (const auto* integer = node.as_integer()) return static_cast<float>(integer->get());
        if (const auto* real = node.as_floating_point()) {
            if (!std::isfinite(real->get())) return notFinite(node, name(key));
            const std::string text = numberText(node);
            if (const std::optional<float> plain = plainDecimalSingle(text)) return plain;
            return std::strtof(text.c_str(), nullptr);
        }
        fault(startOf(node.source()), placed(tr("%s must be a number"), {name(key)}));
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
        fault(startOf(node->source()), placed(tr("%s must be a number"), {name(key)}));
        return std::nullopt;
    }

    std::optional<std::string> text(std::string_view key) {
        const toml::node* node = find(key);
        if (node == nullptr) return std::nullopt;
        if (const auto* string = node->as_string()) return string->get();
        fault(startOf(node->source()), placed(tr("%s must be a text in quotes"), {name(key)}));
        return std::nullopt;
    }

    float required(std::string_view key) {
        const toml::node* node = find(key);
        if (node == nullptr) {
            missing(key);
            return 0;
        }
        return singleOf(*node, key).value_or(0.0f);
    }

    void missing(std::string_view what) {
        fault(startOf(table_.source()), prefix_.empty() ? placed(tr("missing key %s"), {what})
                                                        : placed(tr("missing key %s in %s"), {what, prefix_}));
    }

    void fault(SourcePosition at, std::string message) { faults_.emplace_back(at, std::move(message)); }

    const NumberTexts& numbers() const { return numbers_; }

    // The key's name as a study gives it: "soil.2.phi".
    std::string name(std::string_view key) const {
        std::string full;
        full.reserve(prefix_.size() + 1 + key.size());
        if (!prefix_.empty()) {
            full += prefix_;
            full += '.';
        }
        full += key;
        return full;
    }

private:
    std::nullopt_t notFinite(const toml::node& node, const std::string& what) {
        fault(startOf(node.source()), placed(tr("%s must be a finite number"), {what}));
        return std::nullopt;
    }

    // The text of a number in the file, without the underscores that TOML
    // allows between its digits.
    std::string numberText(const toml::node& node) const {
        std::string number;
        for (const char c : numbers_.written(node))
            if (c != '_') number += c;
        return number;
    }

    const toml::table& table_;
    const std::string prefix_;
    const NumberTexts& numbers_;
    CaseFile& caseFile_;
    std::vector<std::pair<SourcePosition, std::string>>& faults_;
};

}  // namespace

static void readTrialLengths(const toml::node& node, CaseFile& caseFile, TableReader& reader) {
    const toml::array* lengths = node.as_array();
    if (lengths == nullptr) {
        reader.fault(startOf(node.source()), tr("trial_lengths must be a list of numbers, [11.5, 12.0]"));
        return;
    }
    if (lengths->size() > TRIAL_COUNT) reader.fault(startOf(node.source()), tr("trial_lengths holds 3 values at most"));
    for (const toml::node& length : *lengths) {
        const std::string key = "trial_lengths." + std::to_string(caseFile.trialLengths.size() + 1);
        caseFile.positions.emplace_back(key, startOf(length.source()));
        caseFile.trialLengths.push_back(reader.singleOf(length, key).value_or(0.0f));
    }
    // Two lengths that read as one number written with a decimal comma,
    // [12,8]: whole digits, then the comma and one digit, nothing between.
    const NumberTexts& numbers = reader.numbers();
    for (std::size_t i = 0; i + 1 < lengths->size() && caseFile.trialLengthsWithComma == 0; ++i) {
        const toml::node& first = *lengths->get(i);
        const toml::node& second = *lengths->get(i + 1);
        const std::string_view whole = numbers.written(first), decimal = numbers.written(second);
        const auto digits = [](std::string_view text) {
            return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
        };
        if (digits(whole) && digits(decimal) && decimal.size() == 1 &&
            numbers.offset(second) == numbers.offset(first) + whole.size() + 1)
            caseFile.trialLengthsWithComma = static_cast<int>(i + 1);
    }
}

static void readSoil(const toml::table& table, int number, const NumberTexts& numbers, CaseFile& caseFile,
                     std::vector<std::pair<SourcePosition, std::string>>& faults) {
    const std::string prefix = "soil." + std::to_string(number);
    caseFile.positions.emplace_back(prefix, startOf(table.source()));
    TableReader reader(table, prefix, numbers, caseFile, faults);
    reader.onlyKeys(SOIL_KEYS);
    CaseSoil soil;
    for (const CaseFileKey<CaseSoil>& key : SOIL_KEYS) {
        if (reader.readPlain(key, soil)) continue;
        // The cohesion: an undrained soil gives cu for its strength, and no c.
        if (table.get("cu") == nullptr) {
            soil.*key.field.single = reader.required(key.name);
        } else if (const auto c = reader.single(key.name)) {
            soil.*key.field.single = *c;
            reader.fault(positionOf(caseFile, prefix + ".cu"),
                         placed(tr("%s (%s): cu (undrained) stands without c"), {prefix, messageText(soil.name)}));
        }
    }
    caseFile.soils.push_back(soil);
}

static void readSoils(const toml::node* soils, const NumberTexts& numbers, CaseFile& caseFile, TableReader& reader,
                      std::vector<std::pair<SourcePosition, std::string>>& faults) {
    if (soils == nullptr) {
        reader.missing(tr("soil: at least one [[soil]] table"));
        return;
    }
    const toml::array* tables = soils->as_array();
    if (tables == nullptr || !tables->is_array_of_tables()) {
        reader.fault(startOf(soils->source()), tr("soil must be tables [[soil]], one for each soil from the top down"));
        return;
    }
    int number = 0;
    for (const toml::node& soil : *tables) readSoil(*soil.as_table(), ++number, numbers, caseFile, faults);
}

static void readTop(const toml::table& top, const NumberTexts& numbers, CaseFile& caseFile,
                    std::vector<std::pair<SourcePosition, std::string>>& faults) {
    TableReader reader(top, "", numbers, caseFile, faults);
    reader.onlyKeys(CASE_FILE_KEYS);
    for (const CaseFileKey<CaseFile>& key : CASE_FILE_KEYS) {
        if (reader.readPlain(key, caseFile)) continue;
        switch (key.read) {
        case KeyRead::waterOrFloor:
            if (const toml::node* front = reader.find(key.name); front != nullptr && front->is_string()) {
                if (front->as_string()->get() == "floor") {
                    caseFile.waterFrontAtFloor = true;
                    caseFile.waterDepthFront = caseFile.excavationDepth;
                } else {
                    reader.fault(startOf(front->source()), tr("water_depth_front must be a depth in m or \"floor\""));
                }
            } else {
                caseFile.*key.field.optionalSingle = reader.single(key.name);
            }
            break;
        case KeyRead::lengths:
            if (const toml::node* lengths = reader.find(key.name)) readTrialLengths(*lengths, caseFile, reader);
            break;
        case KeyRead::theory:
            if (const auto theory = reader.text(key.name)) {
                if (*theory == "coulomb")
                    caseFile.earthPressure = EarthPressureTheory::coulomb;
                else if (*theory != "rankine")
                    reader.fault(positionOf(caseFile, std::string(key.name)),
                                 tr("earth_pressure must be \"rankine\" or \"coulomb\""));
            }
            break;
        case KeyRead::elsewhere:
            // Read and checked by its own reader: here only a table.
            if (const toml::node* table = reader.find(key.name); table != nullptr && !table->is_table())
                reader.fault(startOf(table->source()), placed(tr("%1$s must be a table, [%1$s]"), {key.name}));
            break;
        case KeyRead::soils: readSoils(reader.find(key.name), numbers, caseFile, reader, faults); break;
        default: break;
        }
    }
}

// A syntax error at a comma that stands between digits, as in phi = 30,5:
// the number written with a decimal comma, said so at its place (moved
// back to where the number begins); empty for any other error.
static std::string decimalComma(std::string_view text, SourcePosition& at) {
    const std::size_t comma = TextWalk(text).offsetOf(at);
    const auto digit = [&text](std::size_t i) {
        return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    };
    if (comma >= text.size() || text[comma] != ',' || comma == 0 || !digit(comma - 1) || !digit(comma + 1)) return "";
    std::size_t start = comma;
    while (start > 0 && digit(start - 1)) --start;
    if (start > 0 && (text[start - 1] == '-' || text[start - 1] == '+')) --start;
    std::size_t end = comma + 1;
    while (digit(end)) ++end;
    const std::string_view number = text.substr(start, end - start);
    at.column -= static_cast<int>(comma - start);  // the digits and sign are one byte a character
    std::string point(number);
    point[comma - start] = '.';
    return placed(tr("%s: the decimal separator is the point (%s)"), {number, point});
}

std::string placeText(const std::string& path, SourcePosition at) {
    return messageText(path) + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": ";
}

CaseFileReading parseCaseFile(std::string_view text, const std::string& path) {
    CaseFileReading reading;
    CaseFile& caseFile = reading.caseFile;
    caseFile.path = path;
    caseFile.positions.reserve(64);  // a case's keys, most files' all
    caseFile.text = std::string(text);

    toml::parse_result parsed = toml::parse(std::string_view(caseFile.text), std::string_view(path));
    if (!parsed) {
        SourcePosition at = startOf(parsed.error().source());
        std::string fault = decimalComma(caseFile.text, at);
        if (fault.empty()) fault = messageText(parsed.error().description());
        reading.faults.push_back(placeText(path, at) + fault);
        return reading;
    }
    std::vector<std::pair<SourcePosition, std::string>> faults;
    const NumberTexts numbers(parsed.table(), caseFile.text);
    readTop(parsed.table(), numbers, caseFile, faults);
    reading.document = std::make_shared<const CaseDocument>(CaseDocument{std::move(parsed.table())});
    // The rules of the values are for a record whose keys are all there.
    if (faults.empty()) {
        for (const CaseFault& fault : checkCase(caseFile))
            faults.emplace_back(positionOf(caseFile, fault.key), fault.said);
    }
    std::stable_sort(faults.begin(), faults.end(),
                     [](const auto& a, const auto& b) { return before(a.first, b.first); });
    for (const auto& [at, message] : faults) reading.faults.push_back(placeText(path, at) + message);
    if (const int first = caseFile.trialLengthsWithComma; first > 0 && reading.faults.empty()) {
        const std::string whole = csvNumber(caseFile.trialLengths[first - 1]);
        const std::string decimal = csvNumber(caseFile.trialLengths[first]);
        reading.warnings.push_back(placeText(path, positionOf(caseFile, "trial_lengths." + std::to_string(first))) +
                                   placed(tr("trial_lengths: %1$s,%2$s was read as two trial lengths, %1$s m and "
                                             "%2$s m; the decimal separator is the point (%1$s.%2$s)"),
                                          {whole, decimal}));
    }
    return reading;
}

CaseFileReading readCaseFile(const std::string& path) {
    CaseFileReading reading;
    reading.caseFile.path = path;
    const FileText file = readFileText(path, MAX_CASE_FILE_BYTES);
    if (file.error != 0) {
        reading.faults.push_back(placed(tr("cannot read %s: %s"), {quotedName(path), std::strerror(file.error)}));
    } else if (file.tooLong) {
        // /dev/zero, say: no wall takes a mebibyte to describe.
        reading.faults.push_back(placed(tr("cannot read %s: longer than %s bytes, not a case file"),
                                        {quotedName(path), std::to_string(MAX_CASE_FILE_BYTES)}));
    } else {
        return parseCaseFile(file.text, path);
    }
    return reading;
}

}  // namespace palancola
