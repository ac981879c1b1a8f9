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

// The answers into the records, in the order of the questions: ask(prompt,
// layer) gives each one (layer 0 for the wall's), and startLayer(counter)
// comes before the questions of each layer the layer count asks for.
template <typename Ask, typename StartLayer>
void enterAnswers(ProblemData& problem, SoilProfile& profile, Ask&& ask, StartLayer&& startLayer) {
    problem.anchorDepth = ask(WALL_PROMPTS[0], 0);
    problem.trialLengths[0] = ask(WALL_PROMPTS[1], 0);
    problem.trialLengths[1] = ask(WALL_PROMPTS[2], 0);
    problem.trialLengths[2] = ask(WALL_PROMPTS[3], 0);
    problem.layerCount = ask(WALL_PROMPTS[4], 0);
    const int layers = enteredLayerCount(problem);
    for (int number = 1; number <= layers; ++number) {
        const float counter = static_cast<float>(number);
        startLayer(counter);
        SoilLayer layer;
        layer.thickness = ask(LAYER_PROMPTS[0], number);
        layer.cohesion = ask(LAYER_PROMPTS[1], number);
        layer.activeCoefficient = ask(LAYER_PROMPTS[2], number);
        layer.passiveCoefficient = ask(LAYER_PROMPTS[3], number);
        layer.dryWeightLeft = ask(LAYER_PROMPTS[4], number);
        layer.saturatedWeightLeft = ask(LAYER_PROMPTS[5], number);
        layer.waterDepthLeft = ask(LAYER_PROMPTS[6], number);
        layer.dryWeightRight = ask(LAYER_PROMPTS[7], number);
        layer.saturatedWeightRight = ask(LAYER_PROMPTS[8], number);
        layer.waterDepthRight = ask(LAYER_PROMPTS[9], number);
        setLayer(profile, counter, layer);
    }
}

void enterData(Console& console, ProblemData& problem, SoilProfile& profile);

}  // namespace palancola
