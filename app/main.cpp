// palancola: an anchored sheet-pile wall in layered soil, by the Blum method
// with fixed earth support. Asks for the wall and the soil, shows the
// optimized pile and the three trial piles, and ends.
#include "analysis/numeric_mode.h"
#include "analysis/pile_analysis.h"
#include "app/data_entry.h"
#include "app/result_screens.h"

int main() {
    setNumericMode();

    // One set of records and one analysis for the whole run, zero-filled.
    static ProblemData problem;
    static SoilProfile profile;
    enterData(problem, profile);

    static PileAnalysis analysis(problem, profile);
    showResults(problem, analysis);
    return 0;
}
