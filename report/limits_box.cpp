// The box "Limiti del calcolo" of a design: what this calculation does not
// check, so that a checker knows what is left to check elsewhere.
#include "report/html.h"
#include "report/parts.h"

namespace palancola {

// Builds the aside from a fixed list of Italian sentences, one list item each. The seismic
// sentence has a named array of its own, so that the loop can recognise it by its address and drop
// it when the caller says that the seismic check is there. The sentences are plain text and are
// escaped as they are written.
static const char SEISMIC[] = "la combinazione sismica (NTC 2018 §7.11): nessuna azione sismica è considerata;";

// Each item ends in a semicolon and the last in a full stop, because together they finish the
// sentence that the paragraph above opens with a colon. A new item goes before the last one.
static const char* const NOT_CHECKED[] = {
    "la stabilità globale dell'insieme terreno–paratia–ancoraggi, su superfici che passano sotto il piede o dietro "
    "i tiranti;",
    "la stabilità profonda del blocco di terreno ancorato (verifica di Kranz): il confronto della lunghezza libera "
    "con il piano di spinta attiva dal piede non la sostituisce;",
    SEISMIC,
    "la capacità portante verticale del piede sotto la componente verticale delle forze di ancoraggio e il peso "
    "della paratia: il carico assiale è mostrato, non verificato;",
    "un limite di esercizio (SLE) sulla deformata: la deformata è calcolata, rispetto a un ancoraggio indeformabile, "
    "ma non confrontata con uno spostamento ammissibile;",
    "più file di ancoraggi: il metodo ha una sola fila;",
    "le fasi di costruzione: è analizzata la sola configurazione finale, a scavo completo e con l'ancoraggio in "
    "opera (non la fase a sbalzo prima dell'ancoraggio, né lo scavo per fasi);",
    "il piano campagna inclinato, a monte o a valle: le superfici sono orizzontali;",
    "i carichi lineari e in striscia (binari di gru, fondazioni, rilevati di larghezza finita): solo un "
    "sovraccarico uniforme dalla testa della paratia.",
};

std::string limitsBox(bool seismicChecked) {
    std::string html = "<aside class=\"limits\" id=\"design-limits\">\n<h3>Limiti del calcolo</h3>\n<p>";
    appendEscaped(html, "Questa relazione non verifica, e vanno verificati a parte:");
    html += "</p>\n<ul>\n";
    for (const char* item : NOT_CHECKED) {
        // Compares pointers, not words: it works because the table stores SEISMIC itself. The same
        // words typed again in the table would not be skipped.
        if (seismicChecked && item == SEISMIC) continue;  // its section follows
        html += "<li>";
        appendEscaped(html, item);
        html += "</li>\n";
    }
    html += "</ul>\n</aside>\n";
    return html;
}

}  // namespace palancola
