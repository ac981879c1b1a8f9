// The wall of a case file: its result blocks on standard output, the files
// asked for; or the dialogue's answers for it.
#pragma once
#include "app/command_line.h"

namespace palancola {

// The exit status: 0 when all was written, 1 when the file has faults
// (each said on standard error, and nothing computed) or an output failed.
int runCase(const CommandLine& commandLine);

}  // namespace palancola
