/*
 * Writes the records out as the lines of answers the dialogue would be given, in the order in
 * which enterAnswers asks for them; a change of order there must be made here too.
 */
#include "dialogue/answers.h"

#include "text/answer_text.h"

namespace palancola {

std::string dialogueAnswers(const ProblemData& problem, const SoilProfile& profile) {
    std::string answers;
    for (float value : {problem.anchorDepth, problem.trialLengths[0], problem.trialLengths[1], problem.trialLengths[2],
                        problem.layerCount})
        answers += answerText(value) + "\n";
    // Layers are numbered from 1, as enterAnswers numbers them.
    for (int i = 1; i <= enteredLayerCount(problem); ++i) {
        const SoilLayer& l = profile.layers[i];
        // Empty before the first value only, so the line neither starts nor ends with a space.
        const char* separator = "";
        for (float value :
             {l.thickness, l.cohesion, l.activeCoefficient, l.passiveCoefficient, l.dryWeightLeft,
              l.saturatedWeightLeft, l.waterDepthLeft, l.dryWeightRight, l.saturatedWeightRight, l.waterDepthRight}) {
            answers += separator + answerText(value);
            separator = " ";
        }
        answers += "\n";
    }
    answers += "\n\n\n\n";
    return answers;
}

}  // namespace palancola
