/*
 * Writes the files a finished run was asked for: the typed answers, the diagrams CSV and the
 * report, skipping one whose path in the request is empty. writeOutputs takes them in that order
 * and folds their outcomes into one result. For the report it fills a ReportHeader, where
 * carryInput chooses between a case file and typed answers, and for the latter describeInput asks
 * the system what standard input is.
 */
#include "app/outputs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <memory>

#include "app/output_file.h"
#include "csv/diagrams.h"
#include "io/messages.h"
#include "report/report.h"

namespace palancola {

#ifndef PALANCOLA_VERSION
#error "the build defines PALANCOLA_VERSION"
#endif

std::string localTime(std::time_t time) {
    std::tm parts{};
    char text[64];
    // strftime returns 0 when the text does not fit, and the buffer's content is then unspecified,
    // so it must not be returned.
    if (localtime_r(&time, &parts) == nullptr || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z", &parts) == 0)
        return "";
    return text;
}

// Standard input as the report names it: the path of a file, otherwise only
// what it was.
static void describeInput(ReportHeader& header) {
    struct stat input;
    if (fstat(STDIN_FILENO, &input) != 0) return;
    if (S_ISREG(input.st_mode)) {
        char path[PATH_MAX];
        const ssize_t length = readlink("/proc/self/fd/0", path, sizeof path);
        // readlink adds no terminating null and cuts a long path without an error. A length equal
        // to the buffer's may be such a cut, so the path is not taken and the source stays as it
        // was.
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return;
        header.source = InputSource::file;
        header.inputFile.assign(path, static_cast<std::size_t>(length));
    } else if (isatty(STDIN_FILENO)) {
        header.source = InputSource::terminal;
    } else if (S_ISFIFO(input.st_mode)) {
        header.source = InputSource::pipe;
    }
}

// The last part of a path: the name the page gives the input it carries.
static std::string fileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The input on the page: the case file as it was read, or the answers.
static void carryInput(ReportHeader& header, const RunInput& input) {
    if (input.caseFile != nullptr) {
        header.source = InputSource::caseFile;
        header.inputFile = input.caseFile->path;
        header.inputName = fileName(input.caseFile->path);
        header.inputBytes = input.caseFile->text;
        // The command holds the bare name, "muro.txt" for "casi/muro.txt", so it is to be run from
        // the folder with the file.
        header.rerunCommand = "palancola --case " + header.inputName;
        header.caseFile = input.caseFile;
        header.caseRecords = input.caseRecords;
        return;
    }
    describeInput(header);
    header.inputName = header.source == InputSource::file ? fileName(header.inputFile) : "risposte.txt";
    header.inputBytes = input.answers;
    header.rerunCommand = "palancola < " + header.inputName;
}

bool writeOutputs(const OutputRequest& request, const RunInput& input, const ProblemData& problem,
                  const SoilProfile& profile, const AnalysisResults& results, std::time_t analysedAt,
                  const DesignOutcome* design) {
    bool written = true;
    if (!request.answersFile.empty()) written = writeOutputFile(tr("answers"), request.answersFile, input.answers);
    if (!request.diagramsFile.empty()) {
        const std::string csv =
            design ? diagramsCsv(results, std::make_unique<SidePressures>(sidePressures(problem, profile)).get())
                   : diagramsCsv(results);
        // The call stands before "&& written": the other way round, a failed answers file would
        // keep the diagrams from being written. The report below keeps the same order.
        written = writeOutputFile(tr("diagrams"), request.diagramsFile, csv) && written;
    }
    if (!request.reportFile.empty()) {
        ReportHeader header;
        header.program = "palancola " PALANCOLA_VERSION;
        header.runTime = localTime(analysedAt);
        carryInput(header, input);
        header.project = request.project;
        header.author = request.author;
        header.checker = request.checker;
        header.answerWarnings = input.answerWarnings;
        header.unusualValues = input.unusualValues;
        header.trials = input.trials;
        written = writeOutputFile(tr("report"), request.reportFile,
                                  renderReport(header, problem, profile, results, design)) &&
                  written;
    }
    return written;
}

}  // namespace palancola
