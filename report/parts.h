// The parts of the report page, each a piece of HTML built from the
// records; report.cpp puts them together.
#pragma once
#include <string>
#include <string_view>

#include "analysis/piles.h"
#include "analysis/results.h"
#include "case/case_records.h"
#include "design/design.h"

namespace palancola {

// A value as the result screens show it, in the mask; and without the
// blanks that right-align it there.
std::string maskText(float value);
std::string trimmedMaskText(float value);

// A cell of a table, <tag class="cellClass">text</tag>, the class left out
// when null, the text escaped.
void appendCell(std::string& html, const char* tag, const char* cellClass, const std::string& text);

// The data as entered, the result tables, the drawings.
std::string inputSection(const ProblemData& problem, const SoilProfile& profile, const AnalysisResults& results);
std::string resultSection(const AnalysisResults& results);
// With a design, its marks: the excavation floor, the zero-pressure point,
// the theoretical and the design toe, and the elastic line in millimetres.
std::string drawingSection(const ProblemData& problem, const SoilProfile& profile, const AnalysisResults& results,
                           const DesignOutcome* design = nullptr);
// The design: its basis, the combinations side by side, one row per check,
// the pressures of each side at the depths a checker starts from.
std::string checksSection(const DesignOutcome& design, const ProblemData& problem, const SoilProfile& profile,
                          const AnalysisResults& results);

// The input the run was computed from, as a link that downloads it from
// the page itself under its name, and the command that runs it again;
// empty when there are no bytes.
std::string inputDownload(const std::string& name, std::string_view bytes, const std::string& command);
// A case file's soils as entered, its levels, and how each Ka and Kp was
// obtained.
std::string caseSection(const CaseFile& caseFile, const CaseRecords& records);

}  // namespace palancola
