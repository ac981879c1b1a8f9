#include "app/command_line.h"

#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app/output_file.h"
#include "io/messages.h"
#include "io/streams.h"
#include "terminal/terminal.h"

namespace palancola {

#ifndef PALANCOLA_VERSION
#error "the build defines PALANCOLA_VERSION"
#endif

static const char USAGE[] =
    "Usage: palancola [OPTION]...\n"
    "  or:  palancola --case FILE [--answers | OPTION...]\n"
    "  or:  palancola [--case FILE] --batch [CASES] [--output F] [--study-report F]\n"
    "Design an anchored sheet-pile wall in layered soil by the Blum method with\n"
    "fixed earth support. Without options it asks its questions, in Italian.\n"
    "\n"
    "      --case FILE       a case file (TOML); with --batch, the base CASES vary\n"
    "      --new-case FILE   write a case file to begin from: a wall of dry sand\n"
    "      --report FILE     after the run, write the calculation report (HTML)\n"
    "      --diagrams FILE   after the run, write the diagrams of every node (CSV)\n"
    "      --project, --author, --checker TEXT   the report's header texts\n"
    "      --design FILE     the design checks of FILE's [design] table (TOML)\n"
    "      --answers         with --case: the dialogue's answers for it instead\n"
    "      --save-answers FILE  keep the dialogue's answers, as typed, in FILE\n"
    "      --batch [CASES]   a study: a CSV row for each line of CASES (or stdin)\n"
    "      --study-report FILE  with --batch: the study drawn, a page (HTML)\n"
    "      --output FILE     with --batch: the rows in FILE, once the study is whole\n"
    "  -j, --jobs=N, --first-line=N  threads (default: all); the first line's number\n"
    "      --help, --version show this help, or the version, and exit\n"
    "Exit status: 0 on success, 1 when the work failed, 2 for a usage error.\n"
    "Examples: a new case file and its report, a design, a study and its picture:\n"
    "  palancola --new-case wall.toml; palancola --case wall.toml --report wall.html\n"
    "  palancola --design design.toml --report wall.html < wall.in\n"
    "  palancola --case wall.toml --batch phi.csv --study-report phi.html > rows.csv\n";

void printUsage() { writeBytes(STDOUT_FILENO, USAGE); }

void printVersion() { writeBytes(STDOUT_FILENO, "palancola " PALANCOLA_VERSION "\n"); }

static Mode usageError(const std::string& message, const std::string& what) {
    say(placed(tr("%s %s\nTry 'palancola --help' for more information."), {message, quotedName(what)}));
    return Mode::usageError;
}

// The element of argv that holds the option getopt_long has just returned:
// the one before optind, or the one before that when the option's argument
// was an element of its own. (Once getopt_long has moved the operands
// behind the options, the element where the search began may be an
// operand.)
static const char* optionElement(char** argv) {
    if (optarg != nullptr && optind >= 2 && optarg == argv[optind - 1]) return argv[optind - 2];
    return argv[optind - 1];
}

// A usage error when an output file would take the place of the other
// output or of a standard stream; else the dialogue.
static Mode checkOutputFiles(const OutputRequest& outputs) {
    if (!outputs.diagramsFile.empty() && !outputs.reportFile.empty() &&
        sameOutputFile(outputs.diagramsFile, outputs.reportFile))
        return usageError(tr("the report and the diagrams in one file:"), outputs.reportFile);
    for (const std::string* path : {&outputs.diagramsFile, &outputs.reportFile}) {
        if (!path->empty() && !outputs.answersFile.empty() && sameOutputFile(*path, outputs.answersFile))
            return usageError(tr("the answers in the file of another output:"), outputs.answersFile);
    }
    for (const std::string* path : {&outputs.diagramsFile, &outputs.reportFile, &outputs.answersFile}) {
        if (path->empty()) continue;
        if (const char* stream = standardStreamTakenBy(*path))
            return usageError(placed(tr("an output file that is %s:"), {stream}), *path);
    }
    return Mode::dialogue;
}

// Whether standard output goes to the file that standard input reads (a
// device aside).
static bool standardOutputIsInput() {
    struct stat input, output;
    return fstat(STDIN_FILENO, &input) == 0 && fstat(STDOUT_FILENO, &output) == 0 && input.st_dev == output.st_dev &&
           input.st_ino == output.st_ino && !S_ISCHR(input.st_mode);
}

// A usage error when an output, standard output among them, would take the
// place of a file the run reads: its design file, its case file, its file
// of cases (standard input's, when a study reads it); else the mode as it
// was.
static Mode checkInputsKept(const CommandLine& line) {
    const bool studyOfInput = line.mode == Mode::batch && (line.batchFile.empty() || line.batchFile == "-");
    const struct {
        const std::string* path;
        const char* what;
    } inputs[] = {
        {&line.caseFile, tr("the case file")},
        {&line.designFile, tr("the design file")},
        {studyOfInput ? nullptr : &line.batchFile, tr("the file of cases")},
    };
    const OutputRequest& outputs = line.outputs;
    for (const auto& input : inputs) {
        if (input.path == nullptr || input.path->empty()) continue;
        for (const std::string* output :
             {&outputs.diagramsFile, &outputs.reportFile, &outputs.answersFile, &line.rowsFile}) {
            if (!output->empty() && sameOutputFile(*output, *input.path))
                return usageError(placed(tr("an output file that is %s:"), {input.what}), *output);
        }
        if (sameAsStandardOutput(*input.path))
            return usageError(placed(tr("standard output goes to %s:"), {input.what}), *input.path);
    }
    if (studyOfInput && line.rowsFile.empty() && standardOutputIsInput())
        return usageError(tr("standard output goes to the file of cases:"), "/dev/stdin");
    return line.mode;
}

// A whole decimal number from low to high.
static bool readWhole(const char* text, long low, long high, long& value) {
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || number < low || number > high) return false;
    value = number;
    return true;
}

constexpr long MAX_JOBS = 1024;
constexpr long MAX_FIRST_LINE = 1000000000000000;  // 10^15: line numbers never overflow

CommandLine parseCommandLine(int argc, char** argv) {
    enum {
        HELP = 256,
        VERSION,
        DIAGRAMS,
        REPORT,
        PROJECT,
        AUTHOR,
        CHECKER,
        BATCH,
        FIRST_LINE,
        CASE,
        ANSWERS,
        SAVE_ANSWERS,
        DESIGN,
        OUTPUT,
        STUDY_REPORT,
        NEW_CASE
    };
    static const option OPTIONS[] = {
        {"help", no_argument, nullptr, HELP},
        {"version", no_argument, nullptr, VERSION},
        // Outputs after the dialogue.
        {"diagrams", required_argument, nullptr, DIAGRAMS},
        {"report", required_argument, nullptr, REPORT},
        {"project", required_argument, nullptr, PROJECT},
        {"author", required_argument, nullptr, AUTHOR},
        {"checker", required_argument, nullptr, CHECKER},
        // A study. Its file is its own operand (--batch FILE), or joined to
        // the option (--batch=FILE).
        {"batch", optional_argument, nullptr, BATCH},
        {"jobs", required_argument, nullptr, 'j'},
        {"first-line", required_argument, nullptr, FIRST_LINE},
        {"output", required_argument, nullptr, OUTPUT},
        // A case file, and the answers of the dialogue kept.
        {"case", required_argument, nullptr, CASE},
        {"answers", no_argument, nullptr, ANSWERS},
        {"save-answers", required_argument, nullptr, SAVE_ANSWERS},
        // The design checks of the dialogue's outputs or a study's rows; a
        // case file holds its own.
        {"design", required_argument, nullptr, DESIGN},
        // A study's rows drawn; a case file to begin from.
        {"study-report", required_argument, nullptr, STUDY_REPORT},
        {"new-case", required_argument, nullptr, NEW_CASE},
        {nullptr, 0, nullptr, 0},
    };
    CommandLine line;
    const char* headerOption = nullptr;   // the last of --project, --author, --checker given
    const char* outputOption = nullptr;   // the last of --diagrams, --report given
    const char* studyOption = nullptr;    // -j, --first-line or --output, which need --batch
    const char* answersOption = nullptr;  // --answers, which needs --case and nothing else
    const char* designOption = nullptr;   // --design, which needs an output that shows the checks
    const char* newCaseOption = nullptr;  // --new-case, which stands alone
    int options = 0;
    opterr = 0;  // the messages are the program's own
    for (;; ++options) {
        optarg = nullptr;
        const int option = getopt_long(argc, argv, ":j:", OPTIONS, nullptr);
        if (option == -1) break;
        const char* given = optionElement(argv);
        long number = 0;
        switch (option) {
        case HELP: line.mode = Mode::help; return line;
        case VERSION: line.mode = Mode::version; return line;
        case DIAGRAMS:
        case REPORT: {
            // An empty name would fail only after the whole dialogue.
            if (*optarg == '\0') {
                line.mode = usageError(tr("option needs a file name:"), given);
                return line;
            }
            // Each output is one file: a second one would be lost.
            std::string& file = option == DIAGRAMS ? line.outputs.diagramsFile : line.outputs.reportFile;
            if (!file.empty()) {
                const char* name = option == DIAGRAMS ? "--diagrams" : "--report";
                line.mode = usageError(placed(tr("more than one %s file:"), {name}), optarg);
                return line;
            }
            file = optarg;
            outputOption = given;
            break;
        }
        case PROJECT:
            headerOption = given;
            line.outputs.project = optarg;
            break;
        case AUTHOR:
            headerOption = given;
            line.outputs.author = optarg;
            break;
        case CHECKER:
            headerOption = given;
            line.outputs.checker = optarg;
            break;
        case BATCH:
            line.mode = Mode::batch;
            if (optarg) line.batchFile = optarg;
            break;
        case 'j':
            if (!readWhole(optarg, 1, MAX_JOBS, number)) {
                line.mode = usageError(tr("invalid number of jobs (1 to 1024):"), optarg);
                return line;
            }
            line.jobs = static_cast<int>(number);
            studyOption = given;
            break;
        case FIRST_LINE:
            if (!readWhole(optarg, 1, MAX_FIRST_LINE, number)) {
                line.mode = usageError(tr("invalid first line number:"), optarg);
                return line;
            }
            line.firstLine = number;
            studyOption = given;
            break;
        case OUTPUT:
            if (*optarg == '\0') {
                line.mode = usageError(tr("option needs a file name:"), given);
                return line;
            }
            if (!line.rowsFile.empty()) {
                line.mode = usageError(tr("more than one --output file:"), optarg);
                return line;
            }
            line.rowsFile = optarg;
            studyOption = given;
            break;
        case CASE:
        case SAVE_ANSWERS:
            if (*optarg == '\0') {
                line.mode = usageError(tr("option needs a file name:"), given);
                return line;
            }
            (option == CASE ? line.caseFile : line.outputs.answersFile) = optarg;
            if (option == SAVE_ANSWERS) outputOption = given;
            break;
        case ANSWERS:
            line.answersOnly = true;
            answersOption = given;
            break;
        case DESIGN:
            if (*optarg == '\0') {
                line.mode = usageError(tr("option needs a file name:"), given);
                return line;
            }
            line.designFile = optarg;
            designOption = given;
            break;
        case STUDY_REPORT:
        case NEW_CASE:
            if (*optarg == '\0') {
                line.mode = usageError(tr("option needs a file name:"), given);
                return line;
            }
            if (option == NEW_CASE) {
                line.newCaseFile = optarg;
                newCaseOption = given;
                break;
            }
            if (!line.studyReportFile.empty()) {
                line.mode = usageError(tr("more than one --study-report file:"), optarg);
                return line;
            }
            line.studyReportFile = optarg;
            studyOption = given;  // it needs --batch
            break;
        case ':': line.mode = usageError(tr("option needs an argument:"), given); return line;
        default: {
            // An unknown letter may stand among others in one element (-qx).
            const bool letter = optopt > 0 && optopt < 256;
            line.mode = usageError(tr("unknown option"), letter ? std::string("-") + char(optopt) : std::string(given));
            return line;
        }
        }
    }
    // A case file to begin from is all the program then does.
    if (newCaseOption != nullptr) {
        line.mode =
            options == 1 && optind == argc ? Mode::newCase : usageError(tr("option stands alone:"), newCaseOption);
        return line;
    }
    // The header texts belong to the report: without one they would be lost.
    if (headerOption != nullptr && line.outputs.reportFile.empty()) {
        line.mode = usageError(tr("a header text needs --report:"), headerOption);
        return line;
    }
    if (line.mode != Mode::batch) {
        if (studyOption) {
            line.mode = usageError(tr("option needs --batch:"), studyOption);
            return line;
        }
        if (!line.caseFile.empty()) {
            // A case file answers no questions, and its answers are all it
            // writes; its design is its own [design] table.
            if (!line.outputs.answersFile.empty())
                line.mode = usageError(tr("option is not for a case file:"), "--save-answers");
            else if (optind < argc)
                line.mode = usageError(tr("a case file takes no operand:"), argv[optind]);
            else if (answersOption && (outputOption || headerOption))
                line.mode = usageError(tr("option is not for --answers:"), outputOption ? outputOption : headerOption);
            else if (designOption)
                line.mode = usageError(tr("option is not for a case file:"), designOption);
            else if (checkInputsKept(line) == Mode::usageError || checkOutputFiles(line.outputs) != Mode::dialogue)
                line.mode = Mode::usageError;
            else
                line.mode = Mode::caseFile;
            return line;
        }
        if (answersOption) {
            line.mode = usageError(tr("option needs --case:"), answersOption);
            return line;
        }
        // Without an output the checks would be lost.
        if (designOption && line.outputs.reportFile.empty() && line.outputs.diagramsFile.empty()) {
            line.mode = usageError(tr("option needs --report, --diagrams or --batch:"), designOption);
            return line;
        }
        // Checked before the first question, as the report would otherwise
        // be lost at its end.
        line.mode = checkOutputFiles(line.outputs);
        if (line.mode == Mode::dialogue) line.mode = checkInputsKept(line);
        // Operands are ignored, as the dialogue has always done.
        return line;
    }
    if (answersOption) {
        line.mode = usageError(tr("option is not for a study (--batch):"), answersOption);
        return line;
    }
    // A study of a case file's keys checks the design of the case's own table.
    if (designOption && !line.caseFile.empty()) {
        line.mode = usageError(tr("option is not for a case file:"), designOption);
        return line;
    }
    // The report and the diagrams are those of one wall, not of a study.
    if (outputOption) {
        line.mode = usageError(tr("option is not for a study (--batch):"), outputOption);
        return line;
    }
    // A study reads one file at most.
    if (optind < argc && line.batchFile.empty()) line.batchFile = argv[optind++];
    if (optind < argc) {
        line.mode = usageError(tr("more than one file of cases:"), argv[optind]);
        return line;
    }
    if (!line.rowsFile.empty()) {
        if (const char* stream = standardStreamTakenBy(line.rowsFile)) {
            line.mode = usageError(placed(tr("an output file that is %s:"), {stream}), line.rowsFile);
            return line;
        }
    }
    line.mode = checkInputsKept(line);
    if (line.mode == Mode::usageError) return line;
    // The study's page is written after the study: it must not take the
    // place of what the study reads, nor of a standard stream, nor of its rows.
    const std::string& page = line.studyReportFile;
    const auto reads = [&page](const std::string& input) {
        return !input.empty() && input != "-" && sameOutputFile(page, input);
    };
    if (page.empty()) return line;
    if (reads(line.caseFile) || reads(line.batchFile))
        line.mode = usageError(tr("the study's page in a file the study reads:"), page);
    else if (!line.rowsFile.empty() && sameOutputFile(page, line.rowsFile))
        line.mode = usageError(tr("one output file for two outputs:"), page);
    else if (const char* stream = standardStreamTakenBy(page))
        line.mode = usageError(placed(tr("an output file that is %s:"), {stream}), page);
    return line;
}

}  // namespace palancola
