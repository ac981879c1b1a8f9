// The second half of the dialogue: the optimized pile and the three trial
// piles, one block each, with a pause after every trial block.
#pragma once
#include "analysis/results.h"
#include "console/console.h"

namespace palancola {

void showResults(Console& console, const AnalysisResults& results);

}  // namespace palancola
