// The first half of the dialogue: the title screen with the general
// questions, then one cleared screen of ten questions for every layer.
#pragma once
#include "analysis/problem.h"

void enterData(ProblemData& problem, SoilProfile& profile);
