// The parts of the report page, each a piece of HTML built from the
// records; report.cpp puts them together.
#pragma once
#include <string>

#include "analysis/result_warnings.h"
#include "analysis/results.h"

namespace palancola {

extern const char* const PILE_NAMES[PILE_COUNT];

// A value as the result screens show it, in the mask; and without the
// blanks that right-align it there.
std::string maskText(float value);
std::string trimmedMaskText(float value);

// The data as entered, the result tables, the drawings.
std::string inputSection(const ProblemData& problem, const SoilProfile& profile, const AnalysisResults& results);
std::string resultSection(const AnalysisResults& results);
std::string drawingSection(const ProblemData& problem, const SoilProfile& profile, const AnalysisResults& results);

}  // namespace palancola
