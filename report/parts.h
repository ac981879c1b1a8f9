// The parts of the report page, each a piece of HTML built from the
// records; report.cpp puts them together.
#pragma once
#include <string>
#include <string_view>

#include "analysis/piles.h"
#include "analysis/results.h"
#include "case/case_records.h"

namespace palancola {

// A value as the result screens show it, in the mask; and without the
// blanks that right-align it there.
std::string maskText(float value);
std::string trimmedMaskText(float value);

// The data as entered, the result tables, the drawings.
std::string inputSection(const ProblemData& problem, const SoilProfile& profile, const AnalysisResults& results);
std::string resultSection(const AnalysisResults& results);
std::string drawingSection(const ProblemData& problem, const SoilProfile& profile, const AnalysisResults& results);

// The input the run was computed from, as a link that downloads it from
// the page itself under its name, and the command that runs it again;
// empty when there are no bytes.
std::string inputDownload(const std::string& name, std::string_view bytes, const std::string& command);
// A case file's soils as entered, its levels, and how each Ka and Kp was
// obtained.
std::string caseSection(const CaseFile& caseFile, const CaseRecords& records);

}  // namespace palancola
