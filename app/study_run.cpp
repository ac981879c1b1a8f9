#include "app/study_run.h"

#include <ctime>

#include "app/outputs.h"
#include "batch/study.h"
#include "batch/sweep.h"
#include "case/case_reader.h"
#include "design/design_file.h"
#include "io/messages.h"
#include "io/output_file.h"
#include "io/streams.h"
#include "report/study_report.h"
#include "report/study_rows.h"

namespace palancola {

#ifndef PALANCOLA_VERSION
#error "the build defines PALANCOLA_VERSION"
#endif

// The page of --study-report, once the study is over: the rows as they
// went out, the base case as the study read it or the design file, the
// basis.
static bool writeStudyPage(const CommandLine& commandLine, const std::optional<DesignInputs>& design,
                           const std::optional<CaseFileReading>& base, const StudyRows& rows, std::time_t startedAt) {
    StudyPageHeader header;
    header.program = "palancola " PALANCOLA_VERSION;
    header.runTime = localTime(startedAt);
    header.casesFile = commandLine.batchFile == "-" ? "" : commandLine.batchFile;
    std::optional<DesignInputs> caseDesign;
    if (base) {
        // Its name, its title and the basis of its [design] table.
        if (base->faults.empty()) {
            header.baseCase = &base->caseFile;
            if (readCaseDesign(*base->document, base->caseFile.path, caseDesign) && caseDesign)
                header.basis = caseDesign->approach;
        }
    } else if (design) {
        header.designFile = commandLine.designFile;
        header.basis = design->approach;
    }
    return writeOutputFile(tr("study report"), commandLine.studyReportFile, renderStudyReport(header, rows));
}

int runStudyCommand(const CommandLine& commandLine, const std::optional<DesignInputs>& design) {
    StudySettings settings;
    settings.file = commandLine.batchFile;
    settings.jobs = commandLine.jobs;
    settings.firstLine = commandLine.firstLine;
    settings.design = design;
    // Made before any case is read, so that a file that cannot be written
    // costs no study; dropped unless the study ends whole.
    std::optional<GrowingOutputFile> rowsFile;
    if (!commandLine.rowsFile.empty()) {
        rowsFile.emplace(tr("rows"), commandLine.rowsFile);
        if (!rowsFile->open()) return 1;
        settings.rows.fd = rowsFile->fd();
        settings.rows.cannotWrite = placed(tr("cannot write the rows to %s"), {quotedName(commandLine.rowsFile)});
        settings.rows.keep = [&rowsFile] { return rowsFile->keep(); };
        settings.rows.drop = [&rowsFile] { rowsFile->drop(); };
    }
    // The page draws the rows as they went out: it reads them as they do.
    StudyRows rows;
    const bool page = !commandLine.studyReportFile.empty();
    if (page) settings.rowsWritten = [&rows](std::string_view text) { rows.read(text); };
    const std::time_t startedAt = std::time(nullptr);
    // The base case of a sweep, read once for the study and for its page.
    std::optional<CaseFileReading> base;
    if (!commandLine.caseFile.empty()) base = readCaseFile(commandLine.caseFile);
    int status = base ? runSweep(*base, settings) : runStudy(settings);
    // Nothing was computed (a fault of the base case, a key it has not, no
    // header written): no page either.
    if (page && rows.started() && !writeStudyPage(commandLine, design, base, rows, startedAt)) status = 1;
    return status;
}

}  // namespace palancola
