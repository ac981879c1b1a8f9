// The CSV of a study: a header line, then one row per case, in the order of
// the input. Numbers in the shortest form that reads back to the same
// single; lines end in a line feed alone.
//
// For each pile (optimized, trial1, trial2, trial3) the six values of its
// result block, "Momento massimo" being the largest moment met so far in
// the run, as the dialogue shows it: a value the dialogue shows as NAN is
// "nan" (whatever the sign of the NaN), INF "inf". Then the pile's own
// extremes, value and depth: both cells empty where the pile has no such
// value (no positive moment, say, or no solution inside the profile).
// After the error cell, the warnings of a good case, joined by ";": first
// each value outside the ranges of such walls, by its name
// (unusualValueKey, analysis/unusual_values.h) with the code
// "outside_usual_range" ("soil.2.gamma:outside_usual_range"); then the
// codes of warningCode (analysis/result_warnings.h), each after the pile
// it belongs to or the side of the soil ("optimized:no_embedment",
// "trial1:negative_toe_force", "left:water_table_differs"); empty when
// there is none.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "analysis/results.h"
#include "analysis/unusual_values.h"

namespace palancola {

// The header line, its line feed included.
std::string caseRowsHeader();

// The row of a good case: its line number, the values of the optimized pile
// and of the trials the case gives (the first trials; empty cells for the
// others), an empty error cell, its warnings (of those piles alone). True
// when it has any.
bool appendCaseRow(std::string& rows, long line, const ProblemData& problem, const SoilProfile& profile,
                   const AnalysisResults& results, int trials, const std::vector<UnusualValue>& unusualValues);

// The row of a line that holds no whole case: its line number, every value
// empty, the reason (a text without commas or quotes) in the error cell,
// no warnings.
void appendFaultRow(std::string& rows, long line, std::string_view reason);

}  // namespace palancola
