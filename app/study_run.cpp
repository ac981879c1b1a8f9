#include "app/study_run.h"

#include <ctime>

#include "app/output_file.h"
#include "app/outputs.h"
#include "batch/study.h"
#include "batch/sweep.h"
#include "case/case_file.h"
#include "design/design_file.h"
#include "report/study_report.h"
#include "report/study_rows.h"

namespace palancola {

#ifndef PALANCOLA_VERSION
#error "the build defines PALANCOLA_VERSION"
#endif

int runBatch(const CommandLine& commandLine, const std::optional<DesignInputs>& design) {
    StudySettings settings{commandLine.batchFile, commandLine.jobs, commandLine.firstLine, design, nullptr};
    // The page draws the rows as they went out: it reads them as they do.
    StudyRows rows;
    const std::string& page = commandLine.studyReportFile;
    if (!page.empty()) settings.rowsWritten = [&rows](std::string_view text) { rows.read(text); };
    const std::time_t startedAt = std::time(nullptr);
    const bool sweep = !commandLine.caseFile.empty();
    // A study of a case file's keys checks the design of the case's own table.
    int status = sweep ? runSweep(commandLine.caseFile, settings) : runStudy(settings);
    // Nothing was computed (a fault of the base case, a key it has not, no
    // header written): no page either.
    if (page.empty() || !rows.started()) return status;

    StudyPageHeader header;
    header.program = "palancola " PALANCOLA_VERSION;
    header.runTime = localTime(startedAt);
    header.casesFile = commandLine.batchFile == "-" ? "" : commandLine.batchFile;
    CaseFileReading base;
    std::optional<DesignInputs> caseDesign;
    if (sweep) {
        // The base as the study read it, for its name, its title and the
        // basis of its [design] table.
        base = readCaseFile(commandLine.caseFile);
        if (base.faults.empty()) {
            header.baseCase = &base.caseFile;
            if (readCaseDesign(base.caseFile.text, base.caseFile.path, caseDesign) && caseDesign)
                header.basis = caseDesign->approach;
        }
    } else if (design) {
        header.designFile = commandLine.designFile;
        header.basis = design->approach;
    }
    if (!writeOutputFile("study report", page, renderStudyReport(header, rows))) status = 1;
    return status;
}

}  // namespace palancola
