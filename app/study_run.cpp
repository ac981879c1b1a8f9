#include "app/study_run.h"

#include "app/output_file.h"
#include "batch/study.h"
#include "batch/sweep.h"
#include "io/streams.h"

namespace palancola {

int runStudyCommand(const CommandLine& commandLine, const std::optional<DesignInputs>& design) {
    StudySettings settings;
    settings.file = commandLine.batchFile;
    settings.jobs = commandLine.jobs;
    settings.firstLine = commandLine.firstLine;
    settings.design = design;
    // Made before any case is read, so that a file that cannot be written
    // costs no study; dropped unless the study ends whole.
    std::optional<GrowingOutputFile> rows;
    if (!commandLine.rowsFile.empty()) {
        rows.emplace("rows", commandLine.rowsFile);
        if (!rows->open()) return 1;
        settings.rows.fd = rows->fd();
        settings.rows.cannotWrite = "cannot write the rows to " + quotedName(commandLine.rowsFile);
        settings.rows.keep = [&rows] { return rows->keep(); };
        settings.rows.drop = [&rows] { rows->drop(); };
    }
    return commandLine.caseFile.empty() ? runStudy(settings) : runSweep(commandLine.caseFile, settings);
}

}  // namespace palancola
