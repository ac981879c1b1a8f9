#include "batch/sweep.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <vector>

#include "batch/line_reader.h"
#include "case/case_keys.h"
#include "case/case_reader.h"
#include "case/case_records.h"
#include "case/case_rules.h"
#include "case/unusual_case_values.h"
#include "design/design.h"
#include "design/design_file.h"
#include "design/seismic_case.h"
#include "io/messages.h"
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

// A key of the first line that the case has not, or one given twice,
// where it stands.
static bool keyFault(const std::string& where, std::size_t column, const std::string& why) {
    say(placed(tr("%s:1:%s: %s"), {messageText(where), std::to_string(column), why}));
    return false;
}

// The keys the first line names, each found in the case, once; false, when
// the input has no first line or a key the case has not, once that is said
// (name: the input as a message names it; where: as a place is given). The
// reader then reads on from the line after it.
static bool readKeys(LineReader& reader, const std::string& name, const std::string& where, const CaseFile& base,
                     std::string& header, std::vector<CaseKey>& keys) {
    InputLine first;
    if (!reader.next(first)) {
        say(reader.readError() != 0 ? placed(tr("cannot read %s: %s"), {name, std::strerror(reader.readError())})
                                    : placed(tr("%s: no line naming the keys"), {name}));
        return false;
    }
    // A byte order mark, as a spreadsheet may write one, is no part of the
    // first key, as it is none of a case file's; the columns count from
    // after it, as there.
    header = std::move(first.text);
    if (header.compare(0, 3, "\xEF\xBB\xBF") == 0) header.erase(0, 3);
    std::vector<std::size_t> columns;
    std::size_t column = 1;
    for (std::string_view cell : cellsOf(header)) {
        const std::size_t width = cell.size();
        while (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t')) cell.remove_prefix(1);
        while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t')) cell.remove_suffix(1);
        std::string why;
        CaseKey& key = keys.emplace_back();
        if (!findCaseKey(base, cell, key, why)) return keyFault(where, column, why);
        for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
            if (keys[i].field == key.field && keys[i].index == key.index)
                return keyFault(where, column,
                                placed(tr("key %s given twice, first in column %s"),
                                       {quotedName(key.name), std::to_string(columns[i])}));
        }
        columns.push_back(column);
        column += width + 1;
    }
    return true;
}

// One case: the base with the line's values in its keys, checked, into the
// records; the cells as given lead its row.
static std::string enterKeyedCase(const CaseFile& base, const std::vector<CaseKey>& keys, std::string_view line,
                                  std::string& rowStart, StudyCase& entered) {
    const std::vector<std::string_view> cells = cellsOf(line);
    if (cells.size() != keys.size() || line.find('"') != std::string_view::npos) {
        rowStart.assign(keys.size(), ',');
        if (cells.size() != keys.size()) {
            const std::string values = std::to_string(cells.size()), wanted = std::to_string(keys.size());
            entered.faultSaid = placed(tr("%s values for %s keys"), {values, wanted});
            return placed("%s values for %s keys", {values, wanted});
        }
        entered.faultSaid = tr("a quote: the values are numbers");
        return "a quote: the values are numbers";
    }
    CaseFile c = base;
    std::string fault;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        rowStart.append(cells[i]);
        rowStart += ',';
        if (fault.empty()) fault = setCaseKey(c, keys[i], cells[i], &entered.faultSaid);
    }
    if (!fault.empty()) return fault;
    const std::vector<CaseFault> faults = checkCase(c);
    if (!faults.empty()) {
        entered.faultSaid = faults.front().said;
        return cellText(faults.front().message);
    }
    const CaseRecords records = caseRecords(c);
    entered.problem = records.problem;
    entered.profile = records.profile;
    entered.trials = static_cast<int>(c.trialLengths.size());
    entered.unusualValues = unusualCaseValues(c);
    return "";
}

int runSweep(const CaseFileReading& reading, const StudySettings& settings) {
    if (!reading.faults.empty()) {
        for (const std::string& fault : reading.faults) say(fault);
        return 1;
    }
    for (const std::string& warning : reading.warnings) warn(warning);
    // The design of the case's own [design] table, for every line.
    std::optional<DesignInputs> design;
    if (!readCaseDesign(*reading.document, messageText(reading.caseFile.path), design)) return 1;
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
    const std::string name = standardInput ? tr("standard input") : quotedName(settings.file);
    const int fd = standardInput ? STDIN_FILENO : open(settings.file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        say(placed(tr("cannot open %s: %s"), {name, std::strerror(errno)}));
        return 1;
    }
    std::string header;
    std::vector<CaseKey> keys;
    int status = 1;
    LineReader reader(fd);
    if (readKeys(reader, name, standardInput ? name : settings.file, base, header, keys)) {
        CaseLines lines;
        lines.headerStart = header + ",";
        lines.leadingColumns = static_cast<int>(keys.size());
        lines.enter = [&base, &keys](std::string_view line, std::string& rowStart, StudyCase& entered) {
            return enterKeyedCase(base, keys, line, rowStart, entered);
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
        status = runStudyOn(reader, name, after, lines);
    }
    if (!standardInput) close(fd);
    return status;
}

}  // namespace palancola
