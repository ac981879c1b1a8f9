// The outputs of a run beside the dialogue: the diagrams CSV and the
// report, written once the dialogue has run to its end.
#pragma once
#include <ctime>
#include <vector>

#include "analysis/results.h"
#include "app/command_line.h"
#include "text/answer_text.h"

namespace palancola {

// Writes each file asked for; false when one of them could not be written,
// which has then been said on standard error. A failure does not keep the
// other file from being written. The report lists the answers that were
// not wholly the number taken.
bool writeOutputs(const OutputRequest& request, const ProblemData& problem, const SoilProfile& profile,
                  const AnalysisResults& results, const std::vector<AnswerWarning>& answerWarnings,
                  std::time_t analysedAt);

}  // namespace palancola
