#include "dialogue/data_entry.h"

#include "text/free_format.h"

namespace palancola {

static SoilLayer enterLayer(Console& console, int number) {
    SoilLayer layer;
    layer.thickness = console.ask("Spessore (m) .................... ", number);
    layer.cohesion = console.ask("Coesione (kN/m2) ................. ", number);
    layer.activeCoefficient = console.ask("Spinta attiva ................ ", number);
    layer.passiveCoefficient = console.ask("Spinta passiva ............... ", number);
    layer.dryWeightLeft = console.ask("Peso secco a sinistra (kN/m3) .......... ", number);
    layer.saturatedWeightLeft = console.ask("Peso saturo a sinistra (kN/m3) .... ", number);
    layer.waterDepthLeft = console.ask("Profondita' della falda a sinistra (m) .... ", number);
    layer.dryWeightRight = console.ask("Peso secco a destra (kN/m3) ......... ", number);
    layer.saturatedWeightRight = console.ask("Peso saturo a destra (kN/m3) ... ", number);
    layer.waterDepthRight = console.ask("Profondita' della falda a destra (m) ... ", number);
    return layer;
}

void enterData(Console& console, ProblemData& problem, SoilProfile& profile) {
    console.clear();
    console.print("Palancola su terreno stratificato", true);
    console.print("Modello Blum", true);
    console.print("", true);

    problem.anchorDepth = console.ask("Profondita' ancoraggio (m) .............. ", 0);
    problem.trialLengths[0] = console.ask("Lunghezza palo Ia ipotesi................. ", 0);
    problem.trialLengths[1] = console.ask("Lunghezza palo IIa ipotesi................. ", 0);
    problem.trialLengths[2] = console.ask("Lunghezza palo IIIa ipotesi................. ", 0);
    problem.layerCount = console.ask("Numero degli strati ................. ", 0);

    const int layers = enteredLayerCount(problem);
    for (int layer = 1; layer <= layers; ++layer) {
        const float counter = static_cast<float>(layer);
        console.clear();
        console.print("Strato ", false);
        console.print(formatFreeReal(counter), true);
        console.print("", true);
        setLayer(profile, counter, enterLayer(console, layer));
    }
}

}  // namespace palancola
