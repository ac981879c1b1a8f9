// The diagrams CSV: for every node from the top of the wall to the bottom of
// the profile, its depth, the net pressure, the shear and moment of the wall
// under the earth pressure alone, and the shear and moment of each of the
// four piles after its solution.
#pragma once
#include <string>

#include "analysis/results.h"
#include "analysis/side_pressures.h"

namespace palancola {

// The header line and one row for each node 0 to 1000, every line ended by
// a line feed. A pile's cells are empty below its toe node, and all of them
// for a pile with no solution. With the pressures of each side, four more
// columns at the end of each row: the left earth and pore pressure, the
// right earth and pore pressure.
std::string diagramsCsv(const AnalysisResults& results, const SidePressures* sides = nullptr);

}  // namespace palancola
