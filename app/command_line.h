// The command line: without options the program is the dialogue; options
// add outputs or another way of working.
#pragma once

enum class Mode { dialogue, help, version, usageError };

struct CommandLine {
    Mode mode = Mode::dialogue;
};

// Reads the options. A usage error has been reported on standard error by
// the time it returns Mode::usageError.
CommandLine parseCommandLine(int argc, char** argv);

// The short usage, for --help, and the name and version, for --version, on
// standard output. When they cannot be written, the program ends with
// status 1 and says why.
void printUsage();
void printVersion();
