// The command line: without options the program is the dialogue; options
// add outputs or another way of working.
#pragma once
#include <string>

namespace palancola {

enum class Mode { dialogue, batch, caseFile, newCase, help, version, usageError };

// The files written after the dialogue has run to its end, and the texts of
// the report's header; each empty when not given.
struct OutputRequest {
    std::string diagramsFile;  // --diagrams: the diagrams of every node, CSV
    std::string reportFile;    // --report: the calculation report, HTML
    std::string project;       // --project
    std::string author;        // --author: computed by
    std::string checker;       // --checker: checked by
    std::string answersFile;   // --save-answers: the dialogue's answers as typed
};

struct CommandLine {
    Mode mode = Mode::dialogue;
    // --batch: the file of cases (empty or "-" for standard input), the
    // threads that analyse them (0 for the processors available), the
    // number of the first line (--first-line).
    std::string batchFile;
    int jobs = 0;
    long firstLine = 1;
    // --output: the file that takes a study's rows once it has ended whole;
    // empty for standard output.
    std::string rowsFile;
    // --study-report: the study's rows drawn, one HTML page; empty when not
    // given.
    std::string studyReportFile;
    // --case: the case file of the wall (with --batch, the base of a study
    // whose file of cases is a CSV of keys); --answers: print the dialogue's
    // answers for it instead of its results.
    std::string caseFile;
    bool answersOnly = false;
    OutputRequest outputs;
    // --design: the file whose [design] table asks for the design checks
    // of the report, the diagrams and the study rows; empty when not given.
    std::string designFile;
    // --new-case: the file to write a case file to begin from into.
    std::string newCaseFile;
};

// Reads the options. A usage error has been reported on standard error by
// the time it returns Mode::usageError.
CommandLine parseCommandLine(int argc, char** argv);

// The short usage, for --help, and the name and version, for --version, on
// standard output. When they cannot be written, the program ends with
// status 1 and says why.
void printUsage();
void printVersion();

}  // namespace palancola
