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

#include "analysis/numeric_mode.h"
#include "analysis/pile_analysis.h"
#include "app/data_entry.h"
#include "app/result_screens.h"
#include "console/field_reader.h"
#include "console/free_format.h"
#include "console/prompt.h"
#include "console/screen.h"

// The program's input and output for one run, in place of the streams.
static ReadPosition* input;
static std::string transcript;
static int questions;

float readPromptedReal(std::string_view) {
    ++questions;
    return fieldToReal(readField(*input));
}
void clearScreen() {}
void printText(std::string_view text, bool lineEnd) {
    transcript += text;
    if (lineEnd) transcript += "\r\n";
}
void printLineEnd() { transcript += "\r\n"; }
void printFreeReal(float value, bool lineEnd) { printText(formatFreeReal(value), lineEnd); }

static void check(bool condition) {
    if (!condition) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    setNumericMode();
    ReadPosition stream(std::string(reinterpret_cast<const char*>(data), size));
    input = &stream;
    transcript.clear();
    questions = 0;

    auto problem = std::make_unique<ProblemData>();
    auto profile = std::make_unique<SoilProfile>();
    enterData(*problem, *profile);
    const int layerQuestions = questions - 5;
    auto analysis = std::make_unique<PileAnalysis>(*problem, *profile);
    showResults(*problem, *analysis);

    // Five general questions, ten for each layer asked (at most twenty),
    // four pauses.
    check(layerQuestions % 10 == 0 && layerQuestions <= 10 * MAX_LAYERS);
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
