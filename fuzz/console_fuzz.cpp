// The program's own console over arbitrary bytes on standard input (a
// file), as the dialogue runs without options: the questions, the result
// screens and their pauses, the end of the input; then the answers it kept
// as typed, given to a second run as its standard input. The second run
// must fill the very same records, show the same transcript and keep the
// same answers; what either says on standard error is warnings, a line
// each, without a control character.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "analysis/analysis.h"
#include "console/standard_console.h"
#include "dialogue/data_entry.h"
#include "dialogue/result_screens.h"
#include "fuzz/memory_files.h"

using namespace palancola;

static void check(bool condition) {
    if (!condition) std::abort();
}

namespace {

struct Run {
    ProblemData problem;
    SoilProfile profile;
    std::string transcript;
    std::string warnings;
    std::string answers;  // as typed
};

}  // namespace

static std::unique_ptr<Run> runDialogue(const std::string& input) {
    auto run = std::make_unique<Run>();
    const MemoryFile file(input);
    check(dup2(file.fd(), STDIN_FILENO) == STDIN_FILENO);
    KeptStream output(STDOUT_FILENO);
    KeptStream errors(STDERR_FILENO);
    {
        StandardConsole console(true);
        enterData(console, run->problem, run->profile);
        const auto results = std::make_unique<AnalysisResults>(analyse(run->problem, run->profile));
        showResults(console, *results);
        console.finishInput();
        run->answers = console.answersAsTyped();
    }
    run->warnings = errors.text();
    run->transcript = output.text();
    return run;
}

static void checkWarnings(const std::string& said) {
    static const std::string START = "palancola: warning: ";
    for (std::size_t line = 0; line < said.size();) {
        const std::size_t end = said.find('\n', line);
        check(end != std::string::npos);
        check(said.compare(line, START.size(), START) == 0);
        for (std::size_t i = line; i < end; ++i) check(static_cast<unsigned char>(said[i]) >= 0x20 && said[i] != 0x7F);
        line = end + 1;
    }
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    keepSanitizerReports();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::unique_ptr<Run> first = runDialogue(std::string(reinterpret_cast<const char*>(data), size));
    const std::unique_ptr<Run> again = runDialogue(first->answers);
    check(std::memcmp(&again->problem, &first->problem, sizeof first->problem) == 0);
    check(std::memcmp(&again->profile, &first->profile, sizeof first->profile) == 0);
    check(again->transcript == first->transcript);
    check(again->answers == first->answers);
    checkWarnings(first->warnings);
    checkWarnings(again->warnings);
    return 0;
}
