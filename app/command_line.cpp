#include "app/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <getopt.h>

#ifndef PALANCOLA_VERSION
#error "the build defines PALANCOLA_VERSION"
#endif

static const char USAGE[] =
    "Usage: palancola [OPTION]...\n"
    "Design an anchored sheet-pile wall in layered soil by the Blum method with\n"
    "fixed earth support. Without options the program asks its questions in\n"
    "Italian at the terminal, or reads the answers from standard input.\n"
    "The dialogue's output is the same with or without the options below.\n"
    "\n"
    "      --diagrams FILE  after the run, write the diagrams of every node (CSV)\n"
    "      --report FILE    after the run, write the calculation report (HTML)\n"
    "      --project TEXT   the project, in the report's header\n"
    "      --author TEXT    who computed it, in the report's header\n"
    "      --checker TEXT   who checked it, in the report's header\n"
    "      --help           show this help and exit\n"
    "      --version        show the version and exit\n"
    "\n"
    "Exit status: 0 on success, 1 when the work failed, 2 for a usage error.\n";

static bool printed(const char* text) {
    if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0) return true;
    std::fprintf(stderr, "palancola: cannot write to standard output: %s\n", std::strerror(errno));
    return false;
}

bool printUsage() { return printed(USAGE); }

bool printVersion() { return printed("palancola " PALANCOLA_VERSION "\n"); }

static Mode usageError(const char* message, const char* what) {
    std::fprintf(stderr, "palancola: %s '%s'\nTry 'palancola --help' for more information.\n", message, what);
    return Mode::usageError;
}

CommandLine parseCommandLine(int argc, char** argv) {
    enum { HELP = 256, VERSION, DIAGRAMS, REPORT, PROJECT, AUTHOR, CHECKER };
    static const option OPTIONS[] = {
        {"help", no_argument, nullptr, HELP},
        {"version", no_argument, nullptr, VERSION},
        // Outputs after the dialogue.
        {"diagrams", required_argument, nullptr, DIAGRAMS},
        {"report", required_argument, nullptr, REPORT},
        {"project", required_argument, nullptr, PROJECT},
        {"author", required_argument, nullptr, AUTHOR},
        {"checker", required_argument, nullptr, CHECKER},
        {nullptr, 0, nullptr, 0},
    };
    CommandLine line;
    const char* headerOption = nullptr;  // the last of --project, --author, --checker given
    opterr = 0;  // the messages are the program's own
    for (;;) {
        const int previous = optind;
        const int option = getopt_long(argc, argv, ":", OPTIONS, nullptr);
        if (option == -1) break;
        const char* given = argv[previous];
        switch (option) {
        case HELP: line.mode = Mode::help; return line;
        case VERSION: line.mode = Mode::version; return line;
        case DIAGRAMS:
        case REPORT:
            // An empty name would fail only after the whole dialogue.
            if (*optarg == '\0') {
                line.mode = usageError("option needs a file name:", given);
                return line;
            }
            (option == DIAGRAMS ? line.outputs.diagramsFile : line.outputs.reportFile) = optarg;
            break;
        case PROJECT: headerOption = given; line.outputs.project = optarg; break;
        case AUTHOR: headerOption = given; line.outputs.author = optarg; break;
        case CHECKER: headerOption = given; line.outputs.checker = optarg; break;
        case ':': line.mode = usageError("option needs an argument:", given); return line;
        default: line.mode = usageError("unknown option", given); return line;
        }
    }
    // The header texts belong to the report: without one they would be lost.
    if (headerOption != nullptr && line.outputs.reportFile.empty()) {
        line.mode = usageError("a header text needs --report:", headerOption);
        return line;
    }
    // Operands are ignored, as the dialogue has always done.
    return line;
}
