// palancola: an anchored sheet-pile wall in layered soil, by the Blum method
// with fixed earth support. Asks for the wall and the soil, shows the
// optimized pile and the three trial piles, and ends.
#include "analysis/analysis.h"
#include "analysis/numeric_mode.h"
#include "app/data_entry.h"
#include "app/result_screens.h"
#include "console/standard_console.h"

int main() {
    setNumericMode();
    StandardConsole console;

    ProblemData problem;
    SoilProfile profile;
    enterData(console, problem, profile);

    const AnalysisResults results = analyse(problem, profile);
    showResults(console, results);
    return 0;
}
