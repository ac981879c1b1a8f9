// The basis of the calculation, stated once after the data: what the
// values are, what is not applied to them, the constants of the method,
// the slicing and the signs.
#include <cmath>

#include "report/html.h"
#include "report/parts.h"

namespace palancola {

float anchorNodeDepth(const AnalysisResults& results) {
    const float node = results.anchorNode;
    // Written as a negated range so that a NaN, which fails both comparisons, is turned away too.
    // It must come before the cast below, since converting a float that int cannot hold is
    // undefined. A caller has to expect NAN as the answer for a node outside the profile.
    if (!(node >= 0 && node < NODE_COUNT)) return NAN;
    return nodeDepth(results.sliceHeight, static_cast<int>(node));
}

std::string basisBlock(const AnalysisResults& results) {
    std::string html = "<h3>Base del calcolo</h3>\n<ul class=\"basis\" id=\"basis\">\n";
    // The list tags are appended as they stand, but the text goes through appendEscaped: pass
    // plain text here, not markup.
    const auto item = [&html](const std::string& text) {
        html += "<li>";
        appendEscaped(html, text);
        html += "</li>\n";
    };
    item(
        "Metodo di Blum con appoggio fisso al piede (incastro): la lunghezza è quella per cui la linea elastica "
        "della paratia, incastrata al piede, passa per l'ancoraggio.");
    item(
        "Valori come inseriti: caratteristici, a meno che l'utente non li abbia già fattorizzati. Nessun "
        "coefficiente parziale è applicato, né alle azioni né ai parametri del terreno né alle resistenze: "
        "forze e momenti sono valori caratteristici per metro di paratia.");
    item("Peso dell'unità di volume dell'acqua: " + enteredText(WATER_UNIT_WEIGHT) + " kN/m³.");
    // Depth and slice height are read from the results, so this sentence follows the run being
    // reported.
    item("Profilo di " + enteredText(results.profileDepth) + " m diviso in " + enteredText(SLICE_COUNT) +
         " fette di altezza " + enteredText(results.sliceHeight) + " m; il nodo k è alla profondità k × altezza.");
    // Fixed prose that nothing here ties to the calculation: a change of sign convention there
    // must be carried into this text by hand. As an example of the rule, a net pressure of 10 over
    // 1 m lowers T by 10.
    item(
        "Segni. Profondità z verso il basso dalla testa della paratia. Pressione netta p: pressione totale a destra "
        "(terreno sostenuto) meno quella a sinistra (scavo); positiva, spinge la paratia verso lo scavo. Taglio T: "
        "dT/dz = −p, scende dove la pressione netta è positiva; la forza di ancoraggio, positiva verso il terreno "
        "sostenuto, lo alza sotto l'ancoraggio. Momento M = ∫T dz dalla testa; positivo, tende le fibre sul lato "
        "dello scavo. Forza al piede: la forza sostitutiva del metodo, uguale al taglio al piede, positiva quando "
        "agisce verso lo scavo; negativa, il palo non è in equilibrio a quella lunghezza.");
    html += "</ul>\n";
    return html;
}

}  // namespace palancola
