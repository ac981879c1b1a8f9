#include "batch/sweep.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <vector>

#include "batch/line_reader.h"
#include "case/case_keys.h"
#include "case/case_records.h"
#include "case/case_rules.h"
#include "design/design.h"
#include "design/design_file.h"
#include "design/seismic_case.h"
#include "io/streams.h"

namespace palancola {

// The cells of a CSV line without quotes: the text between the commas.
static std::vector<std::string_view> cellsOf(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> cells;
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(',', start);
        cells.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return cells;
        start = comma + 1;
    }
}

// A message as the text of a CSV cell: the names of soils may hold commas
// and quotes.
static std::string cellText(std::string message) {
    for (char& c : message) {
        if (c == ',') c = ';';
        if (c == '"') c = '\'';
    }
    return message;
}

// The first line of the study, read a byte at a time so that the study
// reads on from the byte after it. False when the input has none.
static bool readFirstLine(int fd, std::string& line, int& error) {
    unsigned char c = 0;
    for (;;) {
        const ssize_t n = readSome(fd, &c, 1);
        if (n < 0) error = errno;
        if (n <= 0) return !line.empty();
        if (c == '\n') return true;
        if (line.size() == MAX_LINE_LENGTH) continue;  // the rest of a line too long is dropped
        line += static_cast<char>(c);
    }
}

// A key of the first line that the case has not, where it stands.
static bool keyFault(const std::string& where, std::size_t column, const std::string& why) {
    say(where + ":1:" + std::to_string(column) + ": " + why);
    return false;
}

// The keys the first line names, each found in the case; false, when the
// input has no first line or a key the case has not, once that is said
// (name: the input as a message names it; where: as a place is given).
static bool readKeys(int fd, const std::string& name, const std::string& where, const CaseFile& base,
                     std::string& header, std::vector<CaseKey>& keys) {
    int error = 0;
    if (!readFirstLine(fd, header, error)) {
        say(error != 0 ? "cannot read " + name + ": " + std::strerror(error) : name + ": no line naming the keys");
        return false;
    }
    if (!header.empty() && header.back() == '\r') header.pop_back();
    std::size_t column = 1;
    for (std::string_view cell : cellsOf(header)) {
        const std::size_t width = cell.size();
        while (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t')) cell.remove_prefix(1);
        while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t')) cell.remove_suffix(1);
        std::string why;
        if (!findCaseKey(base, cell, keys.emplace_back(), why)) return keyFault(where, column, why);
        column += width + 1;
    }
    return true;
}

// One case: the base with the line's values in its keys, checked, into the
// records; the cells as given lead its row.
static std::string enterKeyedCase(const CaseFile& base, const std::vector<CaseKey>& keys, std::string_view line,
                                  std::string& rowStart, ProblemData& problem, SoilProfile& profile) {
    const std::vector<std::string_view> cells = cellsOf(line);
    if (cells.size() != keys.size() || line.find('"') != std::string_view::npos) {
        rowStart.assign(keys.size(), ',');
        if (cells.size() != keys.size())
            return std::to_string(cells.size()) + " values for " + std::to_string(keys.size()) + " keys";
        return "a quote: the values are numbers";
    }
    CaseFile c = base;
    std::string fault;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        rowStart.append(cells[i]);
        rowStart += ',';
        if (fault.empty()) fault = setCaseKey(c, keys[i], cells[i]);
    }
    if (!fault.empty()) return fault;
    const std::vector<CaseFault> faults = checkCase(c);
    if (!faults.empty()) return cellText(faults.front().message);
    const CaseRecords records = caseRecords(c);
    problem = records.problem;
    profile = records.profile;
    return "";
}

int runSweep(const std::string& caseFile, const StudySettings& settings) {
    const CaseFileReading reading = readCaseFile(caseFile);
    if (!reading.faults.empty()) {
        for (const std::string& fault : reading.faults) say(fault);
        return 1;
    }
    // The design of the case's own [design] table, for every line.
    std::optional<DesignInputs> design;
    if (!readCaseDesign(reading.caseFile.text, caseFile, design)) return 1;
    if (const std::string fault = design ? seismicFault(reading.caseFile, *design) : ""; !fault.empty()) {
        say(fault);
        return 1;
    }
    // The base without its text and the places of its keys, which the
    // messages of a study do not name: each case copies it.
    CaseFile base = reading.caseFile;
    base.text.clear();
    base.positions.clear();

    const bool standardInput = settings.file.empty() || settings.file == "-";
    const std::string name = standardInput ? "standard input" : quotedName(settings.file);
    const int fd = standardInput ? STDIN_FILENO : open(settings.file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        say("cannot open " + name + ": " + std::strerror(errno));
        return 1;
    }
    std::string header;
    std::vector<CaseKey> keys;
    int status = 1;
    if (readKeys(fd, name, standardInput ? name : settings.file, base, header, keys)) {
        CaseLines lines;
        lines.headerStart = header + ",";
        lines.leadingColumns = static_cast<int>(keys.size());
        lines.enter = [&base, &keys](std::string_view line, std::string& rowStart, ProblemData& problem,
                                     SoilProfile& profile) {
            return enterKeyedCase(base, keys, line, rowStart, problem, profile);
        };
        // The line's case again, for the combination 2 of its design.
        if (design)
            lines.design = [&base, &keys, &design](std::string_view line, const ProblemData& problem,
                                                   const SoilProfile& profile, const AnalysisResults& results) {
                const std::vector<std::string_view> cells = cellsOf(line);
                CaseFile c = base;
                for (std::size_t i = 0; i < keys.size(); ++i) setCaseKey(c, keys[i], cells[i]);
                return designCase(c, *design, problem, profile, results).values;
            };
        StudySettings after = settings;
        ++after.firstLine;  // the keys' line is the first
        status = runStudyOn(fd, name, after, lines);
    }
    if (!standardInput) close(fd);
    return status;
}

}  // namespace palancola
