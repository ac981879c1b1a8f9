// The warnings of the results on standard error, after the dialogue's
// screens: values entered outside the ranges of such walls, each result
// that is not a design, and water tables that differ between layers.
#pragma once
#include <string>
#include <vector>

#include "analysis/result_warnings.h"
#include "analysis/unusual_values.h"

namespace palancola {

// The warning in words, without the program's name.
std::string resultWarningText(const ResultWarning& warning, const ProblemData& problem, const AnalysisResults& results);

void sayUnusualValues(const std::vector<UnusualValue>& values);
// Of the trial piles, the first trials: those the input gives.
void sayResultWarnings(const ProblemData& problem, const SoilProfile& profile, const AnalysisResults& results,
                       int trials);

}  // namespace palancola
