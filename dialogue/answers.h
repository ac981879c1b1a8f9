// The answers that the data entry takes to fill given records: the text of
// an input file for the dialogue, which reads it back to the same records.
#pragma once
#include <string>

#include "analysis/problem.h"

namespace palancola {

// The anchor depth, the three trial lengths and the layer count a line
// each, then a line of the ten values of each layer, then the four empty
// pause answers; lines end in a line feed.
std::string dialogueAnswers(const ProblemData& problem, const SoilProfile& profile);

}  // namespace palancola
