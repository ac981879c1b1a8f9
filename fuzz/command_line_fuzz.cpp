// Arbitrary command lines: the bytes split at NUL into the elements of
// argv after the program's name, read by the program's own reader and
// nothing run. Whatever the elements, a usage error is said on standard
// error as one message and its hint, every name in it quoted; any other
// outcome says nothing, and the command line it returns is one the work
// can start from: a mode's options only with that mode, numbers in their
// ranges.
#include <getopt.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "fuzz/memory_files.h"

using namespace palancola;

static void check(bool condition) {
    if (!condition) std::abort();
}

// No byte of a control character but the line ends.
static bool plainLines(const std::string& text) {
    for (const char c : text)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F) return false;
    return true;
}

static void checkUsageError(const std::string& said) {
    static const std::string HINT = "\nTry 'palancola --help' for more information.\n";
    check(said.rfind("palancola: ", 0) == 0);
    check(said.size() > HINT.size() && said.compare(said.size() - HINT.size(), HINT.size(), HINT) == 0);
    const std::string message = said.substr(0, said.size() - HINT.size());
    check(message.find('\n') == std::string::npos && plainLines(message));
}

// A command line the work starts from (the reader stops at a usage error,
// --help or --version).
static void checkLine(const CommandLine& line) {
    if (line.mode == Mode::usageError || line.mode == Mode::help || line.mode == Mode::version) return;
    const OutputRequest& outputs = line.outputs;
    const bool headers = !outputs.project.empty() || !outputs.author.empty() || !outputs.checker.empty();
    check(!headers || !outputs.reportFile.empty());
    check(line.jobs >= 0 && line.jobs <= 1024);
    check(line.firstLine >= 1 && line.firstLine <= 1000000000000000);
    switch (line.mode) {
    case Mode::dialogue:
        check(line.caseFile.empty() && !line.answersOnly && line.jobs == 0 && line.firstLine == 1);
        check(line.designFile.empty() || !outputs.reportFile.empty() || !outputs.diagramsFile.empty());
        break;
    case Mode::caseFile:
        check(!line.caseFile.empty() && line.designFile.empty() && outputs.answersFile.empty());
        check(line.jobs == 0 && line.firstLine == 1);
        check(!line.answersOnly || (outputs.reportFile.empty() && outputs.diagramsFile.empty() && !headers));
        break;
    case Mode::batch:
        check(outputs.reportFile.empty() && outputs.diagramsFile.empty() && outputs.answersFile.empty());
        check(!line.answersOnly && (line.caseFile.empty() || line.designFile.empty()));
        break;
    case Mode::newCase: check(!line.newCaseFile.empty() && line.caseFile.empty() && line.batchFile.empty()); break;
    case Mode::help:
    case Mode::version:
    case Mode::usageError: break;
    }
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    keepSanitizerReports();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> elements{"palancola"};
    std::string element;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] != 0) {
            element.push_back(static_cast<char>(data[i]));
            continue;
        }
        elements.push_back(element);
        element.clear();
    }
    if (size > 0) elements.push_back(element);
    if (elements.size() > 64) return 0;
    std::vector<char*> argv;
    for (std::string& e : elements) argv.push_back(&e[0]);
    argv.push_back(nullptr);

    optind = 0;  // getopt_long from the start, as for a new process
    KeptStream standardError(STDERR_FILENO);
    const CommandLine line = parseCommandLine(static_cast<int>(elements.size()), argv.data());
    const std::string said = standardError.text();

    if (line.mode == Mode::usageError)
        checkUsageError(said);
    else
        check(said.empty());
    checkLine(line);
    return 0;
}
