// The first half of the dialogue: the title screen with the general
// questions, then one cleared screen of ten questions for every layer.
#pragma once
#include "analysis/problem.h"
#include "console/console.h"

namespace palancola {

void enterData(Console& console, ProblemData& problem, SoilProfile& profile);

}  // namespace palancola
