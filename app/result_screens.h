// The second half of the dialogue: the optimized pile and the three trial
// piles, one block each, with a pause after every trial block.
#pragma once
#include "analysis/pile_analysis.h"

void showResults(const ProblemData& problem, PileAnalysis& analysis);
