// A study, --batch: its rows on standard output, and with --study-report
// the page that draws them, written once the study is over.
#pragma once
#include <optional>

#include "app/command_line.h"
#include "design/design_inputs.h"

namespace palancola {

// The study of the dialogue's answers, with the design asked for, or of a
// case file's keys, with the case's own. The exit status of the study; 1
// too when the page could not be written, which has then been said.
int runBatch(const CommandLine& commandLine, const std::optional<DesignInputs>& design);

}  // namespace palancola
