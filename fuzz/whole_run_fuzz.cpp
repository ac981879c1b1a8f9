// The whole run on plain streams, with arbitrary bytes as standard input:
// the dialogue asks its questions, the analysis runs on whatever the
// answers are, and the four result blocks are formatted. Under the
// sanitizers every table access of the analysis and the formatting is
// checked; the transcript is checked for its shape.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "analysis/analysis.h"
#include "dialogue/data_entry.h"
#include "dialogue/result_screens.h"
#include "fuzz/transcript_console.h"
#include "text/field_reader.h"

using namespace palancola;

static void check(bool condition) {
    if (!condition) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadPosition stream(std::string(reinterpret_cast<const char*>(data), size));
    TranscriptConsole console(stream);
    const int& questions = console.questions;
    const std::string& transcript = console.transcript;

    ProblemData problem;
    SoilProfile profile;
    enterData(console, problem, profile);
    const int layerQuestions = questions - 5;
    const auto results = std::make_unique<AnalysisResults>(analyse(problem, profile));
    showResults(console, *results);

    // Five general questions, ten for each layer asked (at most twenty),
    // four pauses.
    check(layerQuestions == 10 * enteredLayerCount(problem) && layerQuestions <= 10 * MAX_LAYERS);
    check(questions == 5 + layerQuestions + 4);

    // Title lines, one heading and an empty line per layer, four blocks of
    // nine lines; every line ends in CR LF, and every value, after its label
    // (which ends in ": " or in dots and a blank), has 8 to 14 characters.
    const int entryLines = 3 + 2 * layerQuestions / 10;
    int lines = 0, values = 0;
    for (size_t start = 0; start < transcript.size(); ++lines) {
        const size_t end = transcript.find("\r\n", start);
        check(end != std::string::npos);
        const std::string line = transcript.substr(start, end - start);
        start = end + 2;
        if (lines < entryLines) continue;
        size_t label = line.find(": ");
        if (label == std::string::npos) label = line.find(". ");
        if (label == std::string::npos) continue;
        const size_t length = line.size() - (label + 2);
        check(length >= 8 && length <= 14);
        ++values;
    }
    check(lines == entryLines + 36);
    check(values == 24);
    return 0;
}
