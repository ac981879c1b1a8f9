// The command line: without options the program is the dialogue; options
// add outputs or another way of working.
#pragma once
#include <string>

enum class Mode { dialogue, help, version, usageError };

// The files written after the dialogue has run to its end, and the texts of
// the report's header; each empty when not given.
struct OutputRequest {
    std::string diagramsFile;  // --diagrams: the diagrams of every node, CSV
    std::string reportFile;    // --report: the calculation report, HTML
    std::string project;       // --project
    std::string author;        // --author: computed by
    std::string checker;       // --checker: checked by
};

struct CommandLine {
    Mode mode = Mode::dialogue;
    OutputRequest outputs;
};

// Reads the options. A usage error has been reported on standard error by
// the time it returns Mode::usageError.
CommandLine parseCommandLine(int argc, char** argv);

// The short usage, for --help, and the name and version, for --version, on
// standard output; false when they could not be written, which has then
// been reported on standard error.
bool printUsage();
bool printVersion();
