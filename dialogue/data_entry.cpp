/*
 * Holds the question texts and binds the shared question sequence, enterAnswers, to a console: one
 * callback asks, the other opens each layer's screen.
 */
#include "dialogue/data_entry.h"

#include "text/free_format.h"

namespace palancola {

// enterAnswers picks the prompts by index, so moving one here would put its answer into another
// field.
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

void enterData(Console& console, ProblemData& problem, SoilProfile& profile) {
    console.clear();
    console.print("Palancola su terreno stratificato", true);
    console.print("Modello Blum", true);
    console.print("", true);

    // The callbacks hold the console by reference, which is enough as they are used only during
    // this call. The second runs before a layer's first question, so the clearing never wipes that
    // layer's own prompts.
    enterAnswers(
        problem, profile, [&console](std::string_view prompt, int layer) { return console.ask(prompt, layer); },
        [&console](float counter) {
            console.clear();
            console.print("Strato ", false);
            console.print(formatFreeReal(counter), true);
            console.print("", true);
        });
}

}  // namespace palancola
