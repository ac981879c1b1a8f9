#include "app/command_line.h"

#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "io/messages.h"
#include "io/output_file.h"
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

namespace {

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

// The options that the rules between them name, as the elements of argv
// that gave them (for the messages), and how many options there were.
struct GivenOptions {
    const char* headerOption = nullptr;   // the last of --project, --author, --checker given
    const char* outputOption = nullptr;   // the last of --diagrams, --report given
    const char* studyOption = nullptr;    // -j, --first-line, --output or --study-report, which need --batch
    const char* answersOption = nullptr;  // --answers, which needs --case and nothing else
    const char* designOption = nullptr;   // --design, which needs an output that shows the checks
    const char* newCaseOption = nullptr;  // --new-case, which stands alone
    int count = 0;
};

}  // namespace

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

// The options whose argument names a file.
static bool takesFileName(int option) {
    switch (option) {
    case DIAGRAMS:
    case REPORT:
    case OUTPUT:
    case STUDY_REPORT:
    case CASE:
    case SAVE_ANSWERS:
    case DESIGN:
    case NEW_CASE: return true;
    default: return false;
    }
}

// The file of the output that option names: each output is one file, and
// a second one, which would be lost, is a usage error.
static bool takeOneFile(std::string& file, const char* option, const char* name, Mode& mode) {
    if (!file.empty()) {
        mode = usageError(placed(tr("more than one %s file:"), {option}), name);
        return false;
    }
    file = name;
    return true;
}

// The options as given, each into its field of the line. False where the
// reading settles the mode itself: --help, --version, or a usage error of
// an option that cannot be taken (an unknown option, a missing or empty
// argument, a second file for one output, a number out of range).
static bool readOptions(int argc, char** argv, CommandLine& line, GivenOptions& given) {
    opterr = 0;  // the messages are the program's own
    for (;; ++given.count) {
        optarg = nullptr;
        const int option = getopt_long(argc, argv, ":j:", OPTIONS, nullptr);
        if (option == -1) break;
        const char* element = optionElement(argv);
        // An empty name would fail only once the work is done.
        if (takesFileName(option) && *optarg == '\0') {
            line.mode = usageError(tr("option needs a file name:"), element);
            return false;
        }
        long number = 0;
        switch (option) {
        case HELP: line.mode = Mode::help; return false;
        case VERSION: line.mode = Mode::version; return false;
        case DIAGRAMS:
            if (!takeOneFile(line.outputs.diagramsFile, "--diagrams", optarg, line.mode)) return false;
            given.outputOption = element;
            break;
        case REPORT:
            if (!takeOneFile(line.outputs.reportFile, "--report", optarg, line.mode)) return false;
            given.outputOption = element;
            break;
        case PROJECT:
            given.headerOption = element;
            line.outputs.project = optarg;
            break;
        case AUTHOR:
            given.headerOption = element;
            line.outputs.author = optarg;
            break;
        case CHECKER:
            given.headerOption = element;
            line.outputs.checker = optarg;
            break;
        case BATCH:
            line.mode = Mode::batch;
            if (optarg) line.batchFile = optarg;
            break;
        case 'j':
            if (!readWhole(optarg, 1, MAX_JOBS, number)) {
                line.mode =
                    usageError(placed(tr("invalid number of jobs (1 to %s):"), {std::to_string(MAX_JOBS)}), optarg);
                return false;
            }
            line.jobs = static_cast<int>(number);
            given.studyOption = element;
            break;
        case FIRST_LINE:
            if (!readWhole(optarg, 1, MAX_FIRST_LINE, number)) {
                line.mode = usageError(tr("invalid first line number:"), optarg);
                return false;
            }
            line.firstLine = number;
            given.studyOption = element;
            break;
        case OUTPUT:
            if (!takeOneFile(line.rowsFile, "--output", optarg, line.mode)) return false;
            given.studyOption = element;
            break;
        case STUDY_REPORT:
            if (!takeOneFile(line.studyReportFile, "--study-report", optarg, line.mode)) return false;
            given.studyOption = element;  // it needs --batch
            break;
        case CASE: line.caseFile = optarg; break;
        case SAVE_ANSWERS:
            line.outputs.answersFile = optarg;
            given.outputOption = element;
            break;
        case ANSWERS:
            line.answersOnly = true;
            given.answersOption = element;
            break;
        case DESIGN:
            line.designFile = optarg;
            given.designOption = element;
            break;
        case NEW_CASE:
            line.newCaseFile = optarg;
            given.newCaseOption = element;
            break;
        case ':': line.mode = usageError(tr("option needs an argument:"), element); return false;
        default: {
            // An unknown letter may stand among others in one element (-qx).
            const bool letter = optopt > 0 && optopt < 256;
            line.mode =
                usageError(tr("unknown option"), letter ? std::string("-") + char(optopt) : std::string(element));
            return false;
        }
        }
    }
    return true;
}

// A case file's run: it answers no questions, and its answers are all it
// writes; its design is its own [design] table.
static Mode caseRules(int argc, char** argv, const CommandLine& line, const GivenOptions& given) {
    if (!line.outputs.answersFile.empty()) return usageError(tr("option is not for a case file:"), "--save-answers");
    if (optind < argc) return usageError(tr("a case file takes no operand:"), argv[optind]);
    if (given.answersOption && (given.outputOption || given.headerOption))
        return usageError(tr("option is not for --answers:"),
                          given.outputOption ? given.outputOption : given.headerOption);
    if (given.designOption) return usageError(tr("option is not for a case file:"), given.designOption);
    if (checkInputsKept(line) == Mode::usageError || checkOutputFiles(line.outputs) != Mode::dialogue)
        return Mode::usageError;
    return Mode::caseFile;
}

// The dialogue's run. Operands are ignored, as the dialogue has always done.
static Mode dialogueRules(const CommandLine& line, const GivenOptions& given) {
    if (given.answersOption) return usageError(tr("option needs --case:"), given.answersOption);
    // Without an output the checks would be lost.
    if (given.designOption && line.outputs.reportFile.empty() && line.outputs.diagramsFile.empty())
        return usageError(tr("option needs --report, --diagrams or --batch:"), given.designOption);
    // Checked before the first question, as the report would otherwise be
    // lost at its end.
    const Mode mode = checkOutputFiles(line.outputs);
    return mode == Mode::dialogue ? checkInputsKept(line) : mode;
}

// A study's run: one file of cases at most, taken from the operands.
static Mode studyRules(int argc, char** argv, CommandLine& line, const GivenOptions& given) {
    if (given.answersOption) return usageError(tr("option is not for a study (--batch):"), given.answersOption);
    // A study of a case file's keys checks the design of the case's own table.
    if (given.designOption && !line.caseFile.empty())
        return usageError(tr("option is not for a case file:"), given.designOption);
    // The report and the diagrams are those of one wall, not of a study.
    if (given.outputOption) return usageError(tr("option is not for a study (--batch):"), given.outputOption);
    if (optind < argc && line.batchFile.empty()) line.batchFile = argv[optind++];
    if (optind < argc) return usageError(tr("more than one file of cases:"), argv[optind]);
    if (!line.rowsFile.empty()) {
        if (const char* stream = standardStreamTakenBy(line.rowsFile))
            return usageError(placed(tr("an output file that is %s:"), {stream}), line.rowsFile);
    }
    if (checkInputsKept(line) == Mode::usageError) return Mode::usageError;
    // The study's page is written after the study: it must not take the
    // place of what the study reads, nor of a standard stream, nor of its rows.
    const std::string& page = line.studyReportFile;
    const auto reads = [&page](const std::string& input) {
        return !input.empty() && input != "-" && sameOutputFile(page, input);
    };
    if (page.empty()) return Mode::batch;
    if (reads(line.caseFile) || reads(line.batchFile))
        return usageError(tr("the study's page in a file the study reads:"), page);
    if (!line.rowsFile.empty() && sameOutputFile(page, line.rowsFile))
        return usageError(tr("one output file for two outputs:"), page);
    if (const char* stream = standardStreamTakenBy(page))
        return usageError(placed(tr("an output file that is %s:"), {stream}), page);
    return Mode::batch;
}

// The rules between the options read: what needs what, what stands alone,
// which outputs may not be which inputs. The mode they give: the work to
// do, or a usage error, said.
static Mode checkRules(int argc, char** argv, CommandLine& line, const GivenOptions& given) {
    // A case file to begin from is all the program then does.
    if (given.newCaseOption != nullptr)
        return given.count == 1 && optind == argc ? Mode::newCase
                                                  : usageError(tr("option stands alone:"), given.newCaseOption);
    // The header texts belong to the report: without one they would be lost.
    if (given.headerOption != nullptr && line.outputs.reportFile.empty())
        return usageError(tr("a header text needs --report:"), given.headerOption);
    if (line.mode == Mode::batch) return studyRules(argc, argv, line, given);
    if (given.studyOption) return usageError(tr("option needs --batch:"), given.studyOption);
    return line.caseFile.empty() ? dialogueRules(line, given) : caseRules(argc, argv, line, given);
}

CommandLine parseCommandLine(int argc, char** argv) {
    CommandLine line;
    GivenOptions given;
    if (readOptions(argc, argv, line, given)) line.mode = checkRules(argc, argv, line, given);
    return line;
}

}  // namespace palancola
