#include "dialogue/data_entry.h"

#include "text/free_format.h"

namespace palancola {

static SoilLayer enterLayer(Console& console) {
    SoilLayer layer;
    layer.thickness = console.ask("Spessore (m) .................... ");
    layer.cohesion = console.ask("Coesione (kN/m2) ................. ");
    layer.activeCoefficient = console.ask("Spinta attiva ................ ");
    layer.passiveCoefficient = console.ask("Spinta passiva ............... ");
    layer.dryWeightLeft = console.ask("Peso secco a sinistra (kN/m3) .......... ");
    layer.saturatedWeightLeft = console.ask("Peso saturo a sinistra (kN/m3) .... ");
    layer.waterDepthLeft = console.ask("Profondita' della falda a sinistra (m) .... ");
    layer.dryWeightRight = console.ask("Peso secco a destra (kN/m3) ......... ");
    layer.saturatedWeightRight = console.ask("Peso saturo a destra (kN/m3) ... ");
    layer.waterDepthRight = console.ask("Profondita' della falda a destra (m) ... ");
    return layer;
}

void enterData(Console& console, ProblemData& problem, SoilProfile& profile) {
    console.clear();
    console.print("Palancola su terreno stratificato", true);
    console.print("Modello Blum", true);
    console.print("", true);

    problem.anchorDepth = console.ask("Profondita' ancoraggio (m) .............. ");
    problem.trialLengths[0] = console.ask("Lunghezza palo Ia ipotesi................. ");
    problem.trialLengths[1] = console.ask("Lunghezza palo IIa ipotesi................. ");
    problem.trialLengths[2] = console.ask("Lunghezza palo IIIa ipotesi................. ");
    problem.layerCount = console.ask("Numero degli strati ................. ");

    const int layers = enteredLayerCount(problem);
    for (int layer = 1; layer <= layers; ++layer) {
        const float counter = static_cast<float>(layer);
        console.clear();
        console.print("Strato ", false);
        console.print(formatFreeReal(counter), true);
        console.print("", true);
        setLayer(profile, counter, enterLayer(console));
    }
}

}  // namespace palancola
