#include "dialogue/result_screens.h"

#include "text/result_format.h"

namespace palancola {

struct ResultBlock {
    const char* header;
    const char* lengthLabel;
};

static const ResultBlock OPTIMIZED_BLOCK = {
    "********* SOLUZIONE PER PALO OTTIMIZZATO *********", "Lunghezza palo ottimizzato (m): "};
static const ResultBlock TRIAL_BLOCKS[3] = {
    {"********* SOLUZIONE PER PALO Ia IPOTESI *********", "Lunghezza palo Ia ipotesi (m): "},
    {"********* SOLUZIONE PER PALO IIa IPOTESI *********", "Lunghezza palo IIa ipotesi (m): "},
    {"********* SOLUZIONE PER PALO IIIa IPOTESI *********", "Lunghezza palo IIIa ipotesi (m): "},
};

// A label, then the value in the result mask and the line end.
static void showValue(Console& console, const char* label, float value) {
    console.print(label, false);
    console.print(formatResultValue(value), true);
}

static void showResultBlock(Console& console, const ResultBlock& block, const PileSolution& solution) {
    console.print(" ", true);
    console.print(block.header, true);
    console.print(" ", true);
    showValue(console, block.lengthLabel, solution.pileLength);
    showValue(console, "Forza ancoraggio (kN): ", solution.anchorForce);
    showValue(console, "Momento massimo (kNm/m) ........... ", solution.maxMoment);
    showValue(console, "Profondita' Mmax (m) ........... ", solution.maxMomentDepth);
    showValue(console, "Forza di taglio al piede ........... ", solution.toeShear);
    showValue(console, "Momento al piede ................ ", solution.toeMoment);
}

void showResults(Console& console, const AnalysisResults& results) {
    console.clear();
    showResultBlock(console, OPTIMIZED_BLOCK, results.optimized.solution);
    // A pause after each trial block; the first follows the optimized block
    // at once.
    for (int trial = 0; trial < 3; ++trial) {
        showResultBlock(console, TRIAL_BLOCKS[trial], results.trials[trial].solution);
        console.pause("PREMERE PER CONTINUARE");
    }
    console.pause("PREMERE PER USCIRE");
}

namespace {

// A console that keeps what is printed, and asks nothing.
class TextConsole final : public Console {
public:
    float ask(std::string_view) override { return 0; }
    void pause(std::string_view) override {}
    void print(std::string_view text, bool lineEnd) override {
        text_ += text;
        if (lineEnd) text_ += "\r\n";
    }
    void clear() override {}
    std::string text_;
};

}  // namespace

std::string resultBlocksText(const AnalysisResults& results, int trials) {
    TextConsole console;
    showResultBlock(console, OPTIMIZED_BLOCK, results.optimized.solution);
    for (int trial = 0; trial < trials && trial < 3; ++trial)
        showResultBlock(console, TRIAL_BLOCKS[trial], results.trials[trial].solution);
    return console.text_;
}

}  // namespace palancola
