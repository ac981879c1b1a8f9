#include "app/case_run.h"

#include <unistd.h>
#include <ctime>

#include "analysis/analysis.h"
#include "app/outputs.h"
#include "app/result_messages.h"
#include "case/case_reader.h"
#include "case/case_records.h"
#include "case/unusual_case_values.h"
#include "design/design.h"
#include "design/design_file.h"
#include "design/seismic_case.h"
#include "dialogue/answers.h"
#include "dialogue/result_screens.h"
#include "io/messages.h"
#include "io/streams.h"
#include "terminal/terminal.h"
#include "text/csv_number.h"

namespace palancola {

// The surcharges of a case, as its keys give them: "surcharge = 10 kPa".
static std::string surchargeText(const CaseFile& caseFile) {
    std::string text;
    for (const auto& [key, value] :
         {std::pair{"surcharge_permanent", caseFile.surchargePermanent}, {"surcharge", caseFile.surchargeVariable}}) {
        if (value == 0.0f) continue;
        const std::string surcharge = std::string(key) + " = " + csvNumber(value) + " kPa";
        text = text.empty() ? surcharge : placed(tr("%s and %s"), {text, surcharge});
    }
    return text;
}

int runCase(const CommandLine& commandLine) {
    const CaseFileReading reading = readCaseFile(commandLine.caseFile);
    if (!reading.faults.empty()) {
        for (const std::string& fault : reading.faults) say(fault);
        return 1;
    }
    const CaseFile& caseFile = reading.caseFile;
    const CaseRecords records = caseRecords(caseFile);
    const int trials = static_cast<int>(caseFile.trialLengths.size());
    // What the file's text holds that is legal but seldom meant, which the
    // answers written for it no longer show.
    for (const std::string& warning : reading.warnings) warn(warning);
    // Output that cannot be written ends the program, as the dialogue's does.
    if (commandLine.answersOnly) {
        if (records.problem.surchargeRight != 0.0f) {
            say(placed(tr("%s: the dialogue has no surcharge question; --answers cannot carry %s"),
                       {messageText(caseFile.path), surchargeText(caseFile)}));
            return 1;
        }
        writeBytes(STDOUT_FILENO, dialogueAnswers(records.problem, records.profile));
        return 0;
    }
    // The design's table is read before the work, as the rest of the file.
    std::optional<DesignInputs> designInputs;
    if (!readCaseDesign(*reading.document, caseFile.path, designInputs)) return 1;
    // The checks go into the report and the diagrams; without them there is nothing to check for.
    const bool shown = !commandLine.outputs.reportFile.empty() || !commandLine.outputs.diagramsFile.empty();
    if (designInputs && !shown)
        warn(placed(tr("the [design] table of %s is not checked: its checks are shown by --report or --diagrams"),
                    {quotedName(caseFile.path)}));
    if (const std::string fault = designInputs ? seismicFault(caseFile, *designInputs) : ""; !fault.empty()) {
        say(fault);
        return 1;
    }

    const std::time_t analysedAt = std::time(nullptr);
    const AnalysisResults results = analyse(records.problem, records.profile);
    writeBytes(STDOUT_FILENO, resultBlocksText(results, trials));
    for (std::size_t i = 0; i < caseFile.soils.size(); ++i) {
        if (records.coefficients[i].passiveFrictionHigh)
            warn(placed(tr("soil %s (%s): delta_passive above phi/3, where Coulomb's Kp overestimates the resistance"),
                        {std::to_string(i + 1), messageText(caseFile.soils[i].name)}));
    }
    const std::vector<UnusualValue> unusual = unusualCaseValues(caseFile);
    sayUnusualValues(unusual);
    sayResultWarnings(records.problem, records.profile, results, trials);
    std::optional<DesignOutcome> design;
    if (designInputs && shown) design = designCase(caseFile, *designInputs, records.problem, records.profile, results);
    RunInput input;
    input.caseFile = &caseFile;
    input.caseRecords = &records;
    input.unusualValues = unusual;
    input.trials = trials;
    return writeOutputs(commandLine.outputs, input, records.problem, records.profile, results, analysedAt,
                        design ? &*design : nullptr)
               ? 0
               : 1;
}

}  // namespace palancola
