/*
 * Shows the solved piles on the console as blocks of Italian text, the optimized one first and
 * then the three trials. showResults sets the order of solving, printing and pausing;
 * showResultBlock prints one solution under the title and length label of its ResultBlock.
 */
#include "app/result_screens.h"

#include "console/prompt.h"
#include "console/result_format.h"
#include "console/screen.h"

struct ResultBlock {
    const char* header;
    const char* lengthLabel;
};

static const ResultBlock OPTIMIZED_BLOCK = {
    "********* SOLUZIONE PER PALO OTTIMIZZATO *********", "Lunghezza palo ottimizzato (m): "};
// Ordered as problem.trialLengths: one index picks both the titles and the length, so the two must
// keep the same order.
static const ResultBlock TRIAL_BLOCKS[3] = {
    {"********* SOLUZIONE PER PALO Ia IPOTESI *********", "Lunghezza palo Ia ipotesi (m): "},
    {"********* SOLUZIONE PER PALO IIa IPOTESI *********", "Lunghezza palo IIa ipotesi (m): "},
    {"********* SOLUZIONE PER PALO IIIa IPOTESI *********", "Lunghezza palo IIIa ipotesi (m): "},
};

static void showResultBlock(const ResultBlock& block, const PileSolution& solution) {
    printText(" ", true);
    printText(block.header, true);
    printText(" ", true);
    printText(block.lengthLabel, false);
    printResultValue(solution.pileLength);
    printText("Forza ancoraggio (kN): ", false);
    printResultValue(solution.anchorForce);
    printText("Momento massimo (kNm/m) ........... ", false);
    printResultValue(solution.maxMoment);
    printText("Profondita' Mmax (m) ........... ", false);
    printResultValue(solution.maxMomentDepth);
    printText("Forza di taglio al piede ........... ", false);
    printResultValue(solution.toeShear);
    printText("Momento al piede ................ ", false);
    printResultValue(solution.toeMoment);
}

void showResults(const ProblemData& problem, PileAnalysis& analysis) {
    // Solved before the screen is cleared, so the previous screen stays up while the work lasts.
    // The solution is held by value, apart from the analysis object that the trials go on using.
    const PileSolution optimized = analysis.solveOptimized();
    clearScreen();
    showResultBlock(OPTIMIZED_BLOCK, optimized);

    // Each trial is worked out only once the pause before it is answered;
    // the first follows the optimized block at once.
    for (int trial = 0; trial < 3; ++trial) {
        showResultBlock(TRIAL_BLOCKS[trial], analysis.solveTrial(problem.trialLengths[trial]));
        // The number read is dropped; the prompt serves as a pause. After the third trial this one
        // is followed by the prompt to leave, so two answers are needed there.
        readPromptedReal("PREMERE PER CONTINUARE");
    }
    readPromptedReal("PREMERE PER USCIRE");
}
