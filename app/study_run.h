// A study from the command line: its rows on standard output, or in the
// file of --output once the study has ended whole; with --study-report the
// page that draws them, written once the study is over.
#pragma once
#include <optional>

#include "app/command_line.h"
#include "design/design.h"

namespace palancola {

// The study of the command line's file of cases, or of its case file's keys,
// with the design given for a study of answers. The exit status of a study;
// 1 too when the file of --output or the page cannot be written.
int runStudyCommand(const CommandLine& commandLine, const std::optional<DesignInputs>& design);

}  // namespace palancola
