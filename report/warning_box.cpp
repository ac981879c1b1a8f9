// The box "Avvertenze" above the results: the answers that were not wholly
// the number taken, two trial lengths of a case file written as one number
// with a decimal comma, the values outside the ranges in which such walls
// are built, the results that are not a design, and water tables that
// differ between layers; nothing when there is none.
#include <cmath>
#include <string>

#include "report/html.h"
#include "report/parts.h"
#include "text/csv_number.h"
#include "text/result_format.h"

namespace palancola {

// Turns the warnings of a run into one HTML list, or into an empty string when there are none.
// warningBox gathers four sources and lists them in a fixed order: the answers, the trial lengths
// split by a comma, the unusual values and the results. For each entry a text function makes a
// plain Italian sentence from the warning's fields, and the item lambda escapes it and wraps it as
// a list entry. The text functions must therefore return unescaped text without markup.
static std::string answerText(const AnswerWarning& warning) {
    std::string text = warning.line > 0 ? "Riga " + std::to_string(warning.line) + " dei dati: " : "";
    // This kind and the two after it return early, because their sentences do not follow the
    // pattern of question, typed text and value read that the rest share.
    if (warning.extra == AnswerExtra::cutField)
        return text + "un campo più lungo di " + std::to_string(FIELD_MAX_LENGTH) +
               " caratteri è stato troncato; il resto è stato letto come la risposta seguente.";
    if (warning.extra == AnswerExtra::answersMissing) {
        // For missing answers, value holds how many there were, not a number that was read. The
        // count picks the singular or the plural sentence, and the line prefix is not used.
        const long count = static_cast<long>(warning.value);
        return count == 1 ? "I dati sono finiti 1 risposta prima dell'ultima domanda; è stata presa come 0."
                          : "I dati sono finiti " + std::to_string(count) +
                                " risposte prima dell'ultima domanda; sono state prese come 0.";
    }
    if (warning.extra == AnswerExtra::twoAnswers) {
        // Splits at the first comma, so 12,8 is reported as 12 and 8. Without a comma, npos + 1
        // wraps to 0 and both parts would be the whole text.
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
    // The last three kinds have returned above and are listed only to keep the switch complete
    // without a default, so that a compiler can point out a new kind. none ends with the plain
    // full stop below.
    case AnswerExtra::none:
    case AnswerExtra::twoAnswers:
    case AnswerExtra::cutField:
    case AnswerExtra::answersMissing: break;
    }
    return text + ".";
}

// "3 m nello strato 1", "0 m negli strati 3, 4, 5".
static std::string tableText(const WaterTable& table) {
    // The wording turns on the number of layers, singular for exactly one.
    std::string text = enteredText(table.depth) + (table.layers.size() == 1 ? " m nello strato " : " m negli strati ");
    for (std::size_t i = 0; i < table.layers.size(); ++i) text += (i > 0 ? ", " : "") + std::to_string(table.layers[i]);
    return text;
}

static std::string waterTableText(const ResultWarning& warning) {
    // The first table opens the sentence and the others follow, joined by "e a": 3 m in layer 1
    // and 0 m in layers 3 and 4 give "a 3 m nello strato 1, ma a 0 m negli strati 3, 4".
    std::string text = std::string("Falda sul lato ") + (warning.side == Side::left ? "sinistro" : "destro") + ": a " +
                       tableText(warning.first) + ", ma a ";
    for (std::size_t i = 0; i < warning.others.size(); ++i)
        text += (i > 0 ? " e a " : "") + tableText(warning.others[i]);
    return text + ". Il metodo legge la falda strato per strato: verificare che non si intendesse una sola falda.";
}

static std::string resultText(const ResultWarning& warning, const ProblemData& problem,
                              const AnalysisResults& results) {
    // This must come first: a water table warning is told by its side, while everything below
    // names a pile and reads that pile's solution.
    if (warning.kind == ResultWarningKind::waterTableDiffers) return waterTableText(warning);
    std::string text = PILES[warning.pile].name;
    // Pile 0 has no trial length. The others are shifted by one, so pile 2 shows trialLengths[1].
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
    case ResultWarningKind::fieldOverflow:
        return text +
               ": una lunghezza o una forza dei risultati è troppo larga per il campo (è mostrata dopo un «%»): "
               "nessuna paratia di questo tipo ne ha una, verificare i dati.";
    case ResultWarningKind::waterTableDiffers: break;
    }
    return text;
}

// Indexed by the value's index less one, so the index must lie between 1 and 3. The wording is
// that of the labels in the input section, where the reader can look the value up.
static const char* const TRIAL_NAMES[] = {"Lunghezza palo Ia ipotesi", "Lunghezza palo IIa ipotesi",
                                          "Lunghezza palo IIIa ipotesi"};

// What the value is: "Profondità dell'ancoraggio", "Strato 2: peso secco a
// sinistra", "Terreno 2 (sabbia): γ".
static std::string valueName(const UnusualValue& value) {
    switch (value.place) {
    case ValuePlace::anchorDepth: return "Profondità dell'ancoraggio";
    case ValuePlace::excavationDepth: return "Profondità del fondo scavo";
    case ValuePlace::trialLength: return TRIAL_NAMES[value.index - 1];
    case ValuePlace::profileDepth: return "Profondità del profilo";
    // A soil leaves the switch and is named below; the other places return from inside it.
    case ValuePlace::soil: break;
    case ValuePlace::layer: {
        const std::string side = value.side == Side::left ? " a sinistra" : " a destra";
        const std::string layer = "Strato " + std::to_string(value.index) + ": ";
        if (value.quantity == UsualQuantity::dryUnitWeight) return layer + "peso secco" + side;
        if (value.quantity == UsualQuantity::saturatedUnitWeight) return layer + "peso saturo" + side;
        // What is neither of the two weights is named as cohesion, and without a side, since a
        // layer has one cohesion for both.
        return layer + "coesione";
    }
    }
    // The soil's name goes in as given; it is escaped later, when warningBox adds the item.
    std::string soil = "Terreno " + std::to_string(value.index) + " (" + value.name + "): ";
    switch (value.quantity) {
    case UsualQuantity::dryUnitWeight: return soil + "γ";
    case UsualQuantity::saturatedUnitWeight: return soil + "γ saturo";
    case UsualQuantity::frictionAngle: return soil + "φ′";
    case UsualQuantity::cohesion: return soil + "c′";
    case UsualQuantity::depth: break;
    }
    return soil + "fondo";
}

// The blank before a unit is part of the text, so callers join it straight to the number: 18
// kN/m³, but 35° with no blank.
static const char* unitOf(UsualQuantity quantity) {
    switch (quantity) {
    case UsualQuantity::dryUnitWeight:
    case UsualQuantity::saturatedUnitWeight: return " kN/m³";
    case UsualQuantity::frictionAngle: return "°";
    case UsualQuantity::cohesion: return " kN/m²";
    case UsualQuantity::depth: return " m";
    }
    return "";
}

// An angle of a case file is a double as the file gives it; every other
// value a single.
static std::string valueText(UsualQuantity quantity, double value) {
    // Going back to float restores the short text: 0.1f held as a double is 0.10000000149, and
    // only as a float does it print as 0.1 again. An angle keeps its double, as the cast could
    // lose digits.
    if (quantity != UsualQuantity::frictionAngle) return enteredText(static_cast<float>(value));
    std::string text;
    appendCsvDouble(text, value);
    return text;
}

static std::string unusualText(const UnusualValue& value) {
    const UsualRange range = usualRange(value.quantity);
    const char* unit = unitOf(value.quantity);
    std::string text = valueName(value) + " = " + valueText(value.quantity, value.value) + unit;
    // A soil's values are characteristic, as entered; a depth is a length.
    if (value.quantity != UsualQuantity::depth) text += " (valore caratteristico)";
    // An infinite lower end means that the range has no lower limit, so only the upper one is
    // named; otherwise both ends are given, each in its shortest form.
    if (std::isinf(range.low))
        text += ", oltre i " + enteredText(range.high) + unit + " delle paratie di questo tipo";
    else
        text += ", fuori dall'intervallo delle paratie di questo tipo, da " + enteredText(range.low) + " a " +
                enteredText(range.high) + unit;
    return text + ": verificare l'unità di misura (il valore è usato come inserito).";
}

// Two trial lengths of a case file read from "[12,8]".
static std::string trialsWithCommaText(const CaseFile& caseFile) {
    // The stored position counts from 1: with 1, the two parts are trialLengths[0] and
    // trialLengths[1], so 12 and 8 are shown as «12,8». The caller must have checked that it is
    // above 0, and a length must follow the one it names.
    const int first = caseFile.trialLengthsWithComma;
    const std::string whole = enteredText(caseFile.trialLengths[first - 1]);
    const std::string decimal = enteredText(caseFile.trialLengths[first]);
    return "trial_lengths: «" + whole + "," + decimal + "» letto come due lunghezze di prova, " + whole + " m e " +
           decimal + " m: il separatore decimale è il punto.";
}

std::string warningBox(const ProblemData& problem, const SoilProfile& profile, const AnalysisResults& results,
                       const RunWarnings& run) {
    const std::vector<ResultWarning> warnings = resultWarnings(problem, profile, results, run.trials);
    // The null test has to stand before the member access, as a run may have no case file. The
    // result also guards the dereference further down.
    const bool trialsWithComma = run.caseFile != nullptr && run.caseFile->trialLengthsWithComma > 0;
    // All four sources must be empty for the box to be left out; a new source has to be added to
    // this test too, or its warnings would be lost when they are the only ones.
    if (run.answers.empty() && !trialsWithComma && run.unusualValues.empty() && warnings.empty()) return "";
    std::string html = "<aside class=\"warnings\" id=\"warnings\">\n<h3>Avvertenze</h3>\n<ul>\n";
    // Escaping is done here, once for every entry, because the sentences can carry typed text and
    // soil names. The lambda writes into html by reference, so html must be declared before it.
    const auto item = [&html](const std::string& text) {
        html += "<li>";
        appendEscaped(html, text);
        html += "</li>\n";
    };
    for (const AnswerWarning& answer : run.answers) item(answerText(answer));
    if (trialsWithComma) item(trialsWithCommaText(*run.caseFile));
    for (const UnusualValue& value : run.unusualValues) item(unusualText(value));
    for (const ResultWarning& warning : warnings) item(resultText(warning, problem, results));
    html += "</ul>\n</aside>\n";
    return html;
}

}  // namespace palancola
