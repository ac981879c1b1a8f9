// The diagrams CSV: for every node from the top of the wall to the bottom of
// the profile, its depth, the net pressure, the shear and moment of the wall
// under the earth pressure alone, and the shear and moment of each of the
// four piles after its solution.
#pragma once
#include <string>

#include "analysis/results.h"

namespace palancola {

// The header line and one row for each node 0 to 1000, every line ended by
// a line feed. A pile's cells are empty below its toe node, and all of them
// for a pile with no solution.
std::string diagramsCsv(const AnalysisResults& results);

}  // namespace palancola
