// A case file's wall designed as the program designs it, for the design's
// tests: the case read from its text, its records, their analysis and the
// design of its own [design] table, kept together (the design points into
// the case and its records); and the small helpers those tests share.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "case/case_reader.h"
#include "case/case_records.h"
#include "design/design.h"
#include "design/design_file.h"
#include "report/check_words.h"
#include "report/report.h"

namespace palancola {

struct DesignedCase {
    CaseFile caseFile;
    CaseRecords records;
    std::unique_ptr<AnalysisResults> results;
    DesignOutcome design;
};

// The case of the text read, analysed and designed into wall.
inline void designCaseInto(DesignedCase& wall, const std::string& text) {
    const CaseFileReading reading = parseCaseFile(text, "wall.toml");
    EXPECT_TRUE(reading.faults.empty()) << (reading.faults.empty() ? "" : reading.faults.front());
    wall.caseFile = reading.caseFile;
    wall.records = caseRecords(wall.caseFile);
    wall.results = std::make_unique<AnalysisResults>(analyse(wall.records.problem, wall.records.profile));
    std::optional<DesignInputs> inputs;
    EXPECT_TRUE(readCaseDesign(text, "wall.toml", inputs));
    if (inputs)
        wall.design = designCase(wall.caseFile, *inputs, wall.records.problem, wall.records.profile, *wall.results);
}

inline std::unique_ptr<DesignedCase> designedCase(const std::string& text) {
    auto d = std::make_unique<DesignedCase>();
    designCaseInto(*d, text);
    return d;
}

// The case's report, with its design.
inline std::string reportOf(const DesignedCase& d) {
    ReportHeader header;
    header.source = InputSource::caseFile;
    header.caseFile = &d.caseFile;
    header.caseRecords = &d.records;
    return renderReport(header, d.records.problem, d.records.profile, *d.results, &d.design);
}

// The text with its first "from" replaced by "to".
inline std::string with(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// The first row in words whose title begins so.
inline CheckRow rowTitled(const std::vector<CheckRow>& rows, const std::string& start) {
    for (const CheckRow& row : rows)
        if (row.title.rfind(start, 0) == 0) return row;
    ADD_FAILURE() << "no row " << start;
    return {};
}
inline CheckRow rowTitled(const DesignOutcome& design, const std::string& start) {
    return rowTitled(checkRows(design), start);
}

}  // namespace palancola
