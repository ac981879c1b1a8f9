// The warnings of the results on standard error, after the dialogue's
// screens: each result that is not a design, and water tables that differ
// between layers.
#pragma once
#include <string>

#include "analysis/result_warnings.h"

namespace palancola {

// The warning in words, without the program's name.
std::string resultWarningText(const ResultWarning& warning, const ProblemData& problem, const AnalysisResults& results);

void sayResultWarnings(const ProblemData& problem, const SoilProfile& profile, const AnalysisResults& results);

}  // namespace palancola
