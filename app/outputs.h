// The outputs of a run beside the dialogue: the diagrams CSV and the
// report, written once the dialogue has run to its end.
#pragma once
#include <ctime>
#include <vector>

#include "analysis/piles.h"
#include "analysis/results.h"
#include "analysis/unusual_values.h"
#include "app/command_line.h"
#include "case/case_records.h"
#include "design/design.h"
#include "text/answer_extra.h"

namespace palancola {

// What the run was computed from, for the files to carry: the dialogue's
// answers as typed, or a case file with the records made from it.
struct RunInput {
    std::string answers;
    // The answers that were not wholly the number taken, and the input's
    // own warnings: the report lists them.
    std::vector<AnswerWarning> answerWarnings;
    const CaseFile* caseFile = nullptr;
    const CaseRecords* caseRecords = nullptr;
    // The values entered outside the ranges in which such walls are built,
    // and the trial piles the input gives.
    std::vector<UnusualValue> unusualValues;
    int trials = TRIAL_COUNT;
};

// The date and time as the files give them: "2026-11-01 14:03:22 +0100";
// empty when the local time cannot be had.
std::string localTime(std::time_t time);

// Writes each file asked for; false when one of them could not be written,
// which has then been said on standard error. A failure does not keep the
// other files from being written. With a design, the report holds its
// checks and the diagrams the pressures of each side.
bool writeOutputs(const OutputRequest& request, const RunInput& input, const ProblemData& problem,
                  const SoilProfile& profile, const AnalysisResults& results, std::time_t analysedAt,
                  const DesignOutcome* design);

}  // namespace palancola
