// palancola: an anchored sheet-pile wall in layered soil, by the Blum method
// with fixed earth support. Asks for the wall and the soil, shows the
// optimized pile and the three trial piles, and ends.
#include "analysis/analysis.h"
#include "analysis/numeric_mode.h"
#include "app/command_line.h"
#include "app/data_entry.h"
#include "app/result_screens.h"
#include "batch/study.h"
#include "console/standard_console.h"
#include "console/streams.h"

int main(int argc, char** argv) {
    keepStandardStreamsOpen();
    const CommandLine commandLine = parseCommandLine(argc, argv);
    switch (commandLine.mode) {
    case Mode::help: printUsage(); return 0;
    case Mode::version: printVersion(); return 0;
    case Mode::usageError: return 2;
    case Mode::batch: return runStudy({commandLine.batchFile, commandLine.jobs, commandLine.firstLine});
    case Mode::dialogue: break;
    }

    setNumericMode();
    StandardConsole console;

    ProblemData problem;
    SoilProfile profile;
    enterData(console, problem, profile);

    const AnalysisResults results = analyse(problem, profile);
    showResults(console, results);
    console.finishInput();
    return 0;
}
