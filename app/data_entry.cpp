/*
 * Fills the caller's ProblemData and SoilProfile from typed answers. The general answers go
 * straight into the problem; its layer count then sets how many layers are asked for, each built
 * whole by enterLayer and stored in the profile under its number. No answer is checked for its
 * range here.
 */
#include "app/data_entry.h"

#include "analysis/pile_analysis.h"
#include "console/prompt.h"
#include "console/screen.h"

using ext = long double;

// The order of the statements is the order of the questions, so moving one changes which typed
// answer lands in which field. Both earth pressure coefficients are taken as typed, not derived
// from a friction angle.
static SoilLayer enterLayer() {
    SoilLayer layer;
    layer.thickness = readPromptedReal("Spessore (m) .................... ");
    layer.cohesion = readPromptedReal("Coesione (kN/m2) ................. ");
    layer.activeCoefficient = readPromptedReal("Spinta attiva ................ ");
    layer.passiveCoefficient = readPromptedReal("Spinta passiva ............... ");
    layer.dryWeightLeft = readPromptedReal("Peso secco a sinistra (kN/m3) .......... ");
    layer.saturatedWeightLeft = readPromptedReal("Peso saturo a sinistra (kN/m3) .... ");
    layer.waterDepthLeft = readPromptedReal("Profondita' della falda a sinistra (m) .... ");
    layer.dryWeightRight = readPromptedReal("Peso secco a destra (kN/m3) ......... ");
    layer.saturatedWeightRight = readPromptedReal("Peso saturo a destra (kN/m3) ... ");
    layer.waterDepthRight = readPromptedReal("Profondita' della falda a destra (m) ... ");
    return layer;
}

void enterData(ProblemData& problem, SoilProfile& profile) {
    clearScreen();
    printText("Palancola su terreno stratificato", true);
    printText("Modello Blum", true);
    printLineEnd();

    problem.anchorDepth = readPromptedReal("Profondita' ancoraggio (m) .............. ");
    problem.trialLengths[0] = readPromptedReal("Lunghezza palo Ia ipotesi................. ");
    problem.trialLengths[1] = readPromptedReal("Lunghezza palo IIa ipotesi................. ");
    problem.trialLengths[2] = readPromptedReal("Lunghezza palo IIIa ipotesi................. ");
    problem.layerCount = readPromptedReal("Numero degli strati ................. ");

    // The count stays a real: 2.5 asks for two layers, 0 or less for none.
    // The profile holds MAX_LAYERS layers, so a larger count asks for that many.
    const float bound = problem.layerCount;
    // Layers are numbered from 1, on the screen and for setLayer alike. A count of 2.5 passes at 1
    // and 2 and stops at 3.
    for (float counter = 1.0f; counter <= bound && counter <= MAX_LAYERS;
         counter = ext(1.0f) + counter) {
        clearScreen();
        printText("Strato ", false);
        printFreeReal(counter, true);
        printLineEnd();
        // The argument is evaluated first, so the profile receives the layer only after its ten
        // answers.
        setLayer(profile, counter, enterLayer());
    }
}
