// palancola: an anchored sheet-pile wall in layered soil, by the Blum method
// with fixed earth support. Asks for the wall and the soil, shows the
// optimized pile and the three trial piles, and ends; on request it then
// writes the diagrams and a calculation report.
#include "analysis/analysis.h"
#include "app/case_run.h"
#include "app/command_line.h"
#include "app/new_case.h"
#include "app/outputs.h"
#include "app/result_messages.h"
#include "app/study_run.h"
#include "console/standard_console.h"
#include "design/design.h"
#include "design/design_file.h"
#include "dialogue/data_entry.h"
#include "dialogue/result_screens.h"
#include "io/messages.h"
#include "io/streams.h"

using namespace palancola;

int main(int argc, char** argv) {
    keepStandardStreamsOpen();
    useMessageLanguage();
    const CommandLine commandLine = parseCommandLine(argc, argv);
    switch (commandLine.mode) {
    case Mode::help: printUsage(); return 0;
    case Mode::version: printVersion(); return 0;
    case Mode::usageError: return 2;
    case Mode::caseFile: return runCase(commandLine);
    case Mode::newCase: return writeNewCase(commandLine.newCaseFile);
    case Mode::batch:
        // A study of a case file's keys checks the design of the case's own table.
        if (!commandLine.caseFile.empty()) return runStudyCommand(commandLine, std::nullopt);
        break;
    case Mode::dialogue: break;
    }
    // A design asked for is read before any work, so that a fault in it
    // costs no dialogue.
    std::optional<DesignInputs> design;
    if (!commandLine.designFile.empty() && !(design = readDesignFile(commandLine.designFile))) return 1;
    if (commandLine.mode == Mode::batch) return runStudyCommand(commandLine, design);

    // The answers as typed go into the report and the answers file.
    StandardConsole console(!commandLine.outputs.reportFile.empty() || !commandLine.outputs.answersFile.empty());

    ProblemData problem;
    SoilProfile profile;
    enterData(console, problem, profile);

    const std::time_t analysedAt = std::time(nullptr);
    const AnalysisResults results = analyse(problem, profile);
    showResults(console, results);
    console.finishInput();
    const std::vector<UnusualValue> unusual = unusualValues(problem, profile, TRIAL_COUNT);
    sayUnusualValues(unusual);
    sayResultWarnings(problem, profile, results, TRIAL_COUNT);
    std::optional<DesignOutcome> checks;
    if (design) checks = designWall(*design, {problem, profile, results});
    // The files asked for follow the whole dialogue, whatever becomes of them.
    RunInput input;
    input.answers = console.answersAsTyped();
    input.answerWarnings = console.answerWarnings();
    input.unusualValues = unusual;
    return writeOutputs(commandLine.outputs, input, problem, profile, results, analysedAt, checks ? &*checks : nullptr)
               ? 0
               : 1;
}
