/*
 * Prints the piles' solutions as blocks of labelled lines, through the Console interface alone.
 * The same block function therefore serves both the screens, with their pauses, and a console that
 * gathers the lines into a string, so the two outputs cannot drift apart in wording.
 */
#include "dialogue/result_screens.h"

#include <string>
#include <string_view>

#include "analysis/piles.h"
#include "text/result_format.h"

namespace palancola {

// A label, then the value in the result mask and the line end.
static void showValue(Console& console, std::string_view label, float value) {
    console.print(label, false);
    console.print(formatResultValue(value), true);
}

static void showResultBlock(Console& console, const PileNames& pile, const PileSolution& solution) {
    console.print(" ", true);
    console.print(std::string("********* SOLUZIONE PER ") + pile.blockTitle + " *********", true);
    console.print(" ", true);
    showValue(console, std::string("Lunghezza ") + pile.lengthLabel + " (m): ", solution.pileLength);
    showValue(console, "Forza ancoraggio (kN): ", solution.anchorForce);
    showValue(console, "Momento massimo (kNm/m) ........... ", solution.maxMoment);
    showValue(console, "Profondita' Mmax (m) ........... ", solution.maxMomentDepth);
    showValue(console, "Forza di taglio al piede ........... ", solution.toeShear);
    showValue(console, "Momento al piede ................ ", solution.toeMoment);
}

void showResults(Console& console, const AnalysisResults& results) {
    console.clear();
    // A pause after each trial block; the first follows the optimized block
    // at once.
    for (int pile = 0; pile < PILE_COUNT; ++pile) {
        showResultBlock(console, PILES[pile], pileAt(results, pile).solution);
        // Pile 0 is the optimized one, so its block shares a screen with the first trial's.
        if (pile > 0) console.pause("PREMERE PER CONTINUARE");
    }
    console.pause("PREMERE PER USCIRE");
}

namespace {

// A console that keeps what is printed, and asks nothing.
class TextConsole final : public Console {
public:
    // These overrides exist because the interface asks for them; printing a block calls neither
    // ask, pause nor clear.
    float ask(std::string_view, int) override { return 0; }
    void pause(std::string_view) override {}
    void print(std::string_view text, bool lineEnd) override {
        text_ += text;
        // The line end is added only on request, so a label and its value, printed in two calls,
        // stay on one line.
        if (lineEnd) text_ += "\r\n";
    }
    void clear() override {}
    std::string text_;
};

}  // namespace

std::string resultBlocksText(const AnalysisResults& results, int trials) {
    TextConsole console;
    // The optimized block comes on top of the trials: 0 gives one block and 2 gives three. The
    // second condition stops a larger number from running past the piles, and a negative one gives
    // an empty text.
    for (int pile = 0; pile <= trials && pile < PILE_COUNT; ++pile)
        showResultBlock(console, PILES[pile], pileAt(results, pile).solution);
    return console.text_;
}

}  // namespace palancola
