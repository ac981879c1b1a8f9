#include "dialogue/data_entry.h"

#include "text/free_format.h"

namespace palancola {

const std::string_view WALL_PROMPTS[WALL_QUESTIONS] = {
    "Profondita' ancoraggio (m) .............. ",   "Lunghezza palo Ia ipotesi................. ",
    "Lunghezza palo IIa ipotesi................. ", "Lunghezza palo IIIa ipotesi................. ",
    "Numero degli strati ................. ",
};

const std::string_view LAYER_PROMPTS[LAYER_QUESTIONS] = {
    "Spessore (m) .................... ",
    "Coesione (kN/m2) ................. ",
    "Spinta attiva ................ ",
    "Spinta passiva ............... ",
    "Peso secco a sinistra (kN/m3) .......... ",
    "Peso saturo a sinistra (kN/m3) .... ",
    "Profondita' della falda a sinistra (m) .... ",
    "Peso secco a destra (kN/m3) ......... ",
    "Peso saturo a destra (kN/m3) ... ",
    "Profondita' della falda a destra (m) ... ",
};

static SoilLayer enterLayer(Console& console, int number) {
    SoilLayer layer;
    layer.thickness = console.ask(LAYER_PROMPTS[0], number);
    layer.cohesion = console.ask(LAYER_PROMPTS[1], number);
    layer.activeCoefficient = console.ask(LAYER_PROMPTS[2], number);
    layer.passiveCoefficient = console.ask(LAYER_PROMPTS[3], number);
    layer.dryWeightLeft = console.ask(LAYER_PROMPTS[4], number);
    layer.saturatedWeightLeft = console.ask(LAYER_PROMPTS[5], number);
    layer.waterDepthLeft = console.ask(LAYER_PROMPTS[6], number);
    layer.dryWeightRight = console.ask(LAYER_PROMPTS[7], number);
    layer.saturatedWeightRight = console.ask(LAYER_PROMPTS[8], number);
    layer.waterDepthRight = console.ask(LAYER_PROMPTS[9], number);
    return layer;
}

void enterData(Console& console, ProblemData& problem, SoilProfile& profile) {
    console.clear();
    console.print("Palancola su terreno stratificato", true);
    console.print("Modello Blum", true);
    console.print("", true);

    problem.anchorDepth = console.ask(WALL_PROMPTS[0], 0);
    problem.trialLengths[0] = console.ask(WALL_PROMPTS[1], 0);
    problem.trialLengths[1] = console.ask(WALL_PROMPTS[2], 0);
    problem.trialLengths[2] = console.ask(WALL_PROMPTS[3], 0);
    problem.layerCount = console.ask(WALL_PROMPTS[4], 0);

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
