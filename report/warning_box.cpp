// The box "Avvertenze" above the results: the answers that were not wholly
// the number taken, the results that are not a design, and water tables
// that differ between layers; nothing when there is none.
#include <string>

#include "report/html.h"
#include "report/parts.h"
#include "text/result_format.h"

namespace palancola {

static std::string answerText(const AnswerWarning& warning) {
    std::string text = warning.line > 0 ? "Riga " + std::to_string(warning.line) + " dei dati: " : "";
    if (warning.extra == AnswerExtra::cutField)
        return text + "un campo più lungo di " + std::to_string(FIELD_MAX_LENGTH) +
               " caratteri è stato troncato; il resto è stato letto come la risposta seguente.";
    if (warning.extra == AnswerExtra::answersMissing) {
        const long count = static_cast<long>(warning.value);
        return count == 1 ? "I dati sono finiti 1 risposta prima dell'ultima domanda; è stata presa come 0."
                          : "I dati sono finiti " + std::to_string(count) +
                                " risposte prima dell'ultima domanda; sono state prese come 0.";
    }
    if (warning.extra == AnswerExtra::twoAnswers) {
        const std::size_t comma = warning.typed.find(',');
        return text + "«" + warning.typed + "» letta come due risposte, " + warning.typed.substr(0, comma) + " e " +
               warning.typed.substr(comma + 1) + ": il separatore decimale è il punto.";
    }
    text += "«" + warning.question + "»: scritto «" + warning.typed + "», letto " + enteredText(warning.value);
    switch (warning.extra) {
    case AnswerExtra::noNumber: return text + ": non contiene un numero.";
    case AnswerExtra::textAfterNumber: return text + ": il testo dopo il numero non è stato letto.";
    case AnswerExtra::secondField: return text + ": di una riga si legge solo il primo campo.";
    case AnswerExtra::decimalComma: return text + ": il separatore decimale è il punto.";
    case AnswerExtra::longField:
        return text + ": un campo più lungo di " + std::to_string(FIELD_MAX_LENGTH) +
               " caratteri è stato troncato; il resto non è stato letto.";
    case AnswerExtra::none:
    case AnswerExtra::twoAnswers:
    case AnswerExtra::cutField:
    case AnswerExtra::answersMissing: break;
    }
    return text + ".";
}

// "3 m nello strato 1", "0 m negli strati 3, 4, 5".
static std::string tableText(const WaterTable& table) {
    std::string text = enteredText(table.depth) + (table.layers.size() == 1 ? " m nello strato " : " m negli strati ");
    for (std::size_t i = 0; i < table.layers.size(); ++i) text += (i > 0 ? ", " : "") + std::to_string(table.layers[i]);
    return text;
}

static std::string waterTableText(const ResultWarning& warning) {
    std::string text = std::string("Falda sul lato ") + (warning.side == Side::left ? "sinistro" : "destro") + ": a " +
                       tableText(warning.first) + ", ma a ";
    for (std::size_t i = 0; i < warning.others.size(); ++i)
        text += (i > 0 ? " e a " : "") + tableText(warning.others[i]);
    return text + ". Il metodo legge la falda strato per strato: verificare che non si intendesse una sola falda.";
}

static std::string resultText(const ResultWarning& warning, const ProblemData& problem,
                              const AnalysisResults& results) {
    if (warning.kind == ResultWarningKind::waterTableDiffers) return waterTableText(warning);
    std::string text = PILES[warning.pile].name;
    if (warning.pile > 0) text += " (" + enteredText(problem.trialLengths[warning.pile - 1]) + " m)";
    const PileSolution& solution = pileAt(results, warning.pile).solution;
    switch (warning.kind) {
    case ResultWarningKind::noEmbedment:
        return text +
               ": nessuna infissione trovata dentro il profilo (la ricerca ha esaurito i nodi); i suoi "
               "valori non sono un progetto.";
    case ResultWarningKind::negativeToeForce:
        return text + ": forza al piede negativa (" + trimmedResultValue(solution.toeShear) +
               " kN/m). Più corto della lunghezza ad appoggio libero, il palo non è in equilibrio a questa "
               "lunghezza.";
    case ResultWarningKind::trialBeyondProfile:
        return text + ": più lungo del profilo (" + enteredText(results.profileDepth) +
               " m); i suoi valori non sono un progetto.";
    case ResultWarningKind::notFinite: return text + ": un valore dei risultati non è finito (NAN o INF).";
    case ResultWarningKind::waterTableDiffers: break;
    }
    return text;
}

std::string warningBox(const ProblemData& problem, const SoilProfile& profile, const AnalysisResults& results,
                       const std::vector<AnswerWarning>& answers) {
    const std::vector<ResultWarning> warnings = resultWarnings(problem, profile, results);
    if (answers.empty() && warnings.empty()) return "";
    std::string html = "<aside class=\"warnings\" id=\"warnings\">\n<h3>Avvertenze</h3>\n<ul>\n";
    const auto item = [&html](const std::string& text) {
        html += "<li>";
        appendEscaped(html, text);
        html += "</li>\n";
    };
    for (const AnswerWarning& answer : answers) item(answerText(answer));
    for (const ResultWarning& warning : warnings) item(resultText(warning, problem, results));
    html += "</ul>\n</aside>\n";
    return html;
}

}  // namespace palancola
