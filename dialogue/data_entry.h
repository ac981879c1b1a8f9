// The first half of the dialogue: the title screen with the general
// questions, then one cleared screen of ten questions for every layer.
#pragma once
#include <string_view>

#include "analysis/problem.h"
#include "console/console.h"

namespace palancola {

// The questions as the screens ask them, in their order: the wall's (the
// anchor depth, the three trial lengths, the layer count), then a layer's,
// in the order of the members of SoilLayer.
constexpr int WALL_QUESTIONS = 5;
constexpr int LAYER_QUESTIONS = 10;
extern const std::string_view WALL_PROMPTS[WALL_QUESTIONS];
extern const std::string_view LAYER_PROMPTS[LAYER_QUESTIONS];

void enterData(Console& console, ProblemData& problem, SoilProfile& profile);

}  // namespace palancola
