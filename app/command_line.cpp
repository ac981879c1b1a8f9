#include "app/command_line.h"

#include <cstdio>
#include <getopt.h>
#include <unistd.h>

#include "console/terminal.h"

#ifndef PALANCOLA_VERSION
#error "the build defines PALANCOLA_VERSION"
#endif

static const char USAGE[] =
    "Usage: palancola [OPTION]...\n"
    "Design an anchored sheet-pile wall in layered soil by the Blum method with\n"
    "fixed earth support. Without options the program asks its questions in\n"
    "Italian at the terminal, or reads the answers from standard input.\n"
    "\n"
    "      --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Exit status: 0 on success, 1 when the work failed, 2 for a usage error.\n";

void printUsage() { writeBytes(STDOUT_FILENO, USAGE); }

void printVersion() { writeBytes(STDOUT_FILENO, "palancola " PALANCOLA_VERSION "\n"); }

static Mode usageError(const char* message, const char* what) {
    std::fprintf(stderr, "palancola: %s '%s'\nTry 'palancola --help' for more information.\n", message, what);
    return Mode::usageError;
}

CommandLine parseCommandLine(int argc, char** argv) {
    enum { HELP = 256, VERSION };
    static const option OPTIONS[] = {
        {"help", no_argument, nullptr, HELP},
        {"version", no_argument, nullptr, VERSION},
        {nullptr, 0, nullptr, 0},
    };
    CommandLine line;
    opterr = 0;  // the messages are the program's own
    for (;;) {
        const int previous = optind;
        const int option = getopt_long(argc, argv, ":", OPTIONS, nullptr);
        if (option == -1) break;
        const char* given = argv[previous];
        switch (option) {
        case HELP: line.mode = Mode::help; return line;
        case VERSION: line.mode = Mode::version; return line;
        case ':': line.mode = usageError("option needs an argument:", given); return line;
        default: line.mode = usageError("unknown option", given); return line;
        }
    }
    // Operands are ignored, as the dialogue has always done.
    return line;
}
