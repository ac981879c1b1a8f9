// The design's columns of a study's rows, after every other column: one
// for each value of the checks and each utilisation, empty where it was not
// checked.
#pragma once
#include <string>

#include "design/design.h"

namespace palancola {

// The names, each after a comma, without a line end.
std::string designColumnsHeader();

// The cells of one case, each after a comma; empty cells for a line that
// holds no case.
void appendDesignCells(std::string& row, const DesignValues& values);
void appendEmptyDesignCells(std::string& row);

}  // namespace palancola
