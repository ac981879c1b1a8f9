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

namespace palancola {

struct DesignedCase {
    CaseFile caseFile;
    CaseRecords records;
    std::unique_ptr<AnalysisResults> results;
    DesignOutcome design;
};

inline std::unique_ptr<DesignedCase> designedCase(const std::string& text) {
    auto d = std::make_unique<DesignedCase>();
    const CaseFileReading reading = parseCaseFile(text, "wall.toml");
    EXPECT_TRUE(reading.faults.empty()) << (reading.faults.empty() ? "" : reading.faults.front());
    d->caseFile = reading.caseFile;
    d->records = caseRecords(d->caseFile);
    d->results = std::make_unique<AnalysisResults>(analyse(d->records.problem, d->records.profile));
    std::optional<DesignInputs> inputs;
    EXPECT_TRUE(readCaseDesign(text, "wall.toml", inputs));
    if (inputs) d->design = designCase(d->caseFile, *inputs, d->records.problem, d->records.profile, *d->results);
    return d;
}

// The text with its first "from" replaced by "to".
inline std::string with(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// The first row whose title begins so.
inline const CheckRow& rowTitled(const std::vector<CheckRow>& rows, const std::string& start) {
    for (const CheckRow& row : rows)
        if (row.title.rfind(start, 0) == 0) return row;
    static const CheckRow none;
    ADD_FAILURE() << "no row " << start;
    return none;
}
inline const CheckRow& rowTitled(const DesignOutcome& design, const std::string& start) {
    return rowTitled(design.rows, start);
}

}  // namespace palancola
