// The outputs of a run beside the dialogue: the diagrams CSV and the
// report, written once the dialogue has run to its end.
#pragma once
#include <ctime>

#include "analysis/results.h"
#include "app/command_line.h"
#include "design/design.h"

namespace palancola {

// Writes each file asked for; false when one of them could not be written,
// which has then been said on standard error. A failure does not keep the
// other file from being written. With a design, the report holds its checks
// and the diagrams the pressures of each side.
bool writeOutputs(const OutputRequest& request, const ProblemData& problem, const SoilProfile& profile,
                  const AnalysisResults& results, std::time_t analysedAt, const DesignOutcome* design);

}  // namespace palancola
