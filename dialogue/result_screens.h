// The second half of the dialogue: the optimized pile and the three trial
// piles, one block each, with a pause after every trial block.
#pragma once
#include <string>

#include "analysis/results.h"
#include "console/console.h"

namespace palancola {

void showResults(Console& console, const AnalysisResults& results);

// The lines of the result blocks as the screens show them, CR LF line ends
// included, without the pauses: the optimized pile's block, then those of
// the first trials trial piles (0 to 3).
std::string resultBlocksText(const AnalysisResults& results, int trials);

}  // namespace palancola
