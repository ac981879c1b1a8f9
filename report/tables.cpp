// The tables of the report: the data as entered, the values of the four
// result blocks as the screens show them, and each pile's own extremes.
#include <charconv>
#include <cmath>
#include <iterator>

#include "report/html.h"
#include "report/parts.h"
#include "text/result_format.h"

namespace palancola {

// Builds the input section and the result section of the report as HTML text. inputSection sets
// the entered data beside the derived figures and adds the layer table; resultSection puts the
// warning box first, then the table of block values and the one of each pile's own extremes. The
// static helpers append to the string that the section returns, so the order of the calls is the
// order on the page. Numbers take one of two forms, maskText for results and enteredText for input
// and the figures derived from it, and appendCell escapes them as it writes the cell.
std::string maskText(float value) { return formatResultValue(value); }

// std::to_chars without a format gives the shortest text that reads back as the same float, in
// fixed or exponent form, whichever is shorter: 0.1f becomes 0.1, and 100000 becomes 1e+05. NaN
// and infinity are handed to trimmedResultValue before that.
std::string enteredText(float value) {
    if (!std::isfinite(value)) return trimmedResultValue(value);
    // The shortest form of a float stays well under 32 characters even with sign and exponent, so
    // end.ec is not looked at. to_chars writes no terminating zero, which is why the string is
    // made from the range up to end.ptr.
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

// Only text is escaped; tag and cellClass go in raw and must be plain names. A null cellClass
// leaves the attribute out altogether.
void appendCell(std::string& html, const char* tag, const char* cellClass, const std::string& text) {
    html += '<';
    html += tag;
    if (cellClass != nullptr) {
        html += " class=\"";
        html += cellClass;
        html += '"';
    }
    html += '>';
    appendEscaped(html, text);
    html += "</";
    html += tag;
    html += ">";
}

namespace {

// One line of the data table. A count has the empty string as its unit, not null, since the unit
// is written as a cell like the others.
struct DataItem {
    const char* label;
    std::string value;
    const char* unit;
};

}  // namespace

// Writes three cells even when the unit is empty, because the table's headings span three columns
// for each half. labelClass reaches the label cell alone and may be null.
static void appendDataCells(std::string& html, const DataItem& item, const char* labelClass) {
    appendCell(html, "th", labelClass, item.label);
    appendCell(html, "td", "number", item.value);
    appendCell(html, "td", "unit", item.unit);
}

// A row has twelve cells: the layer's number and eleven values. That matches the heading, six
// single columns and two groups of three, and the colspan of the row shown when there are no
// layers; a new column has to change all of them.
static void appendLayerTable(std::string& html, const ProblemData& problem, const SoilProfile& profile) {
    const int layers = enteredLayerCount(problem);
    html +=
        "<table class=\"layers\">\n<thead>\n"
        "<tr><th rowspan=\"2\">Strato</th><th rowspan=\"2\">Spessore<br>(m)</th>"
        "<th rowspan=\"2\">Fondo<br>(m)</th><th rowspan=\"2\">Coesione c<br>(kN/m²)</th>"
        "<th rowspan=\"2\">Ka</th><th rowspan=\"2\">Kp</th>"
        "<th colspan=\"3\">Lato sinistro (passivo)</th><th colspan=\"3\">Lato destro (attivo)</th></tr>\n"
        "<tr><th>γ secco<br>(kN/m³)</th><th>γ saturo<br>(kN/m³)</th><th>Falda<br>(m)</th>"
        "<th>γ secco<br>(kN/m³)</th><th>γ saturo<br>(kN/m³)</th><th>Falda<br>(m)</th></tr>\n"
        "</thead>\n<tbody>\n";
    if (layers == 0) html += "<tr><td colspan=\"12\" class=\"none\">Nessuno strato inserito.</td></tr>\n";
    // Layers count from 1 here, in profile.layers as in profile.bottomDepth, so i is both the
    // index and the number printed.
    for (int i = 1; i <= layers; ++i) {
        const SoilLayer& layer = profile.layers[i];
        // The order is that of the heading's columns, left side before right; nothing else ties a
        // value to its column.
        const float values[] = {layer.thickness,
                                profile.bottomDepth[i],
                                layer.cohesion,
                                layer.activeCoefficient,
                                layer.passiveCoefficient,
                                layer.dryWeightLeft,
                                layer.saturatedWeightLeft,
                                layer.waterDepthLeft,
                                layer.dryWeightRight,
                                layer.saturatedWeightRight,
                                layer.waterDepthRight};
        html += "<tr>";
        appendCell(html, "td", "number", std::to_string(i));
        for (float value : values) appendCell(html, "td", "number", enteredText(value));
        html += "</tr>\n";
    }
    html += "</tbody>\n</table>\n";
}

// A row of the four piles' values, in the mask, or a dash where a value
// was not found; a value another pile's is marked (class "inherited").
static void appendPileRow(std::string& html, const char* label, const std::string (&cells)[PILE_COUNT],
                          const bool (&inherited)[PILE_COUNT] = {}) {
    html += "<tr>";
    appendCell(html, "th", nullptr, label);
    for (int pile = 0; pile < PILE_COUNT; ++pile) {
        const std::string& cell = cells[pile];
        // The class is chosen from the text itself: a cell equal to the dash is missing, whatever
        // inherited says, so callers must pass exactly this dash. A NaN formatted by maskText is
        // not a dash and counts as a value. No asterisk is added to the text; an inherited value
        // differs by its class alone.
        appendCell(html, "td", cell == "—" ? "missing" : inherited[pile] ? "value inherited" : "value", cell);
    }
    html += "</tr>\n";
}

// Whether the running peak a pile's block shows is another pile's: it is
// not the pile's own largest positive moment.
static bool peakOfAnotherPile(const PileResult& pile) {
    const PileSolution& s = pile.solution;
    const DiagramPeak& own = pile.extremes.positiveMoment;
    // A peak that is not finite is not marked. Without this test a NaN would compare unequal to
    // the pile's own peak and be taken for another pile's.
    if (!std::isfinite(s.maxMoment)) return false;
    // Value and depth must both match exactly, with no tolerance: a running peak of 120 at 4.8 m
    // is another pile's when the pile's own is 120 at 5.2 m. A pile with no positive moment of its
    // own also gets the mark.
    return !(own.found && own.value == s.maxMoment && own.depth == s.maxMomentDepth);
}

// The first heading is empty because it stands over the row labels. The columns follow PILES, so
// its order must be that of the index given to pileAt in the rows.
static void appendPileHeader(std::string& html) {
    html += "<thead><tr><th></th>";
    for (const PileNames& pile : PILES) appendCell(html, "th", "pile", pile.name);
    html += "</tr></thead>\n";
}

static void appendBlockValues(std::string& html, const AnalysisResults& results) {
    // The member pointer names which result a row shows, so one loop serves all rows; adding a
    // result takes one more entry in ROWS.
    struct Row {
        const char* label;
        float PileSolution::*field;
        bool runningPeak;
    };
    static const Row ROWS[] = {
        {"Lunghezza teorica, appoggio fisso (m)", &PileSolution::pileLength, false},
        {"Forza ancoraggio (kN/m)", &PileSolution::anchorForce, false},
        {"Momento massimo, picco corrente (kNm/m)", &PileSolution::maxMoment, true},
        {"Profondità Mmax, picco corrente (m)", &PileSolution::maxMomentDepth, true},
        {"Forza al piede: taglio al piede (kN/m)", &PileSolution::toeShear, false},
        {"Momento al piede (kNm/m)", &PileSolution::toeMoment, false},
    };
    html += "<table class=\"results\" id=\"block-values\">\n";
    appendPileHeader(html);
    html += "<tbody>\n";
    for (const Row& row : ROWS) {
        std::string cells[PILE_COUNT];
        bool inherited[PILE_COUNT] = {};
        for (int pile = 0; pile < PILE_COUNT; ++pile) {
            cells[pile] = maskText(pileAt(results, pile).solution.*row.field);
            // The test looks at the pile, not at the row, so the peak moment and its depth are
            // marked together or not at all. Rows without runningPeak stay unmarked.
            inherited[pile] = row.runningPeak && peakOfAnotherPile(pileAt(results, pile));
        }
        appendPileRow(html, row.label, cells, inherited);
    }
    html += "</tbody>\n</table>\n";
}

// Each entry of ROWS makes two table rows, the value and under it the depth where it occurs, both
// taken from the same DiagramPeak.
static void appendOwnExtremes(std::string& html, const AnalysisResults& results) {
    struct Row {
        const char* valueLabel;
        DiagramPeak PileExtremes::*peak;
    };
    static const Row ROWS[] = {
        {"Momento positivo massimo (kNm/m)", &PileExtremes::positiveMoment},
        {"Momento negativo massimo (kNm/m)", &PileExtremes::negativeMoment},
        {"Taglio massimo in valore assoluto (kN/m)", &PileExtremes::shear},
    };
    html += "<table class=\"results\" id=\"own-extremes\">\n";
    appendPileHeader(html);
    html += "<tbody>\n";
    for (const Row& row : ROWS) {
        std::string values[PILE_COUNT], depths[PILE_COUNT];
        for (int pile = 0; pile < PILE_COUNT; ++pile) {
            const DiagramPeak& peak = pileAt(results, pile).extremes.*row.peak;
            // When found is false the numbers in the peak are not read. The dash must stay the
            // same text that appendPileRow compares with.
            values[pile] = peak.found ? maskText(peak.value) : "—";
            depths[pile] = peak.found ? maskText(peak.depth) : "—";
        }
        appendPileRow(html, row.valueLabel, values);
        appendPileRow(html, "alla profondità (m)", depths);
    }
    html += "</tbody>\n</table>\n";
}

std::string inputSection(const ProblemData& problem, const SoilProfile& profile, const AnalysisResults& results) {
    // The answers on the left, what the analysis makes of them on the right.
    const DataItem entered[] = {
        {"Profondità dell'ancoraggio", enteredText(problem.anchorDepth), "m"},
        {"Lunghezza palo Ia ipotesi", enteredText(problem.trialLengths[0]), "m"},
        {"Lunghezza palo IIa ipotesi", enteredText(problem.trialLengths[1]), "m"},
        {"Lunghezza palo IIIa ipotesi", enteredText(problem.trialLengths[2]), "m"},
        {"Numero degli strati", enteredText(problem.layerCount), ""},
    };
    // These stand to the right of the entered items, row by row, and are paired by position only;
    // no entry here depends on the one beside it.
    const DataItem derived[] = {
        {"Profondità del profilo", enteredText(results.profileDepth), "m"},
        {"Altezza della fetta: profilo / 1000", enteredText(results.sliceHeight), "m"},
        {"Nodo dell'ancoraggio: l'ultimo sopra di esso", enteredText(results.anchorNode), ""},
        {"Profondità del nodo dell'ancoraggio", enteredText(anchorNodeDepth(results)), "m"},
    };
    std::string html =
        "<h2>1. Dati di ingresso</h2>\n<table class=\"data\">\n<thead><tr><th colspan=\"3\">Dati "
        "inseriti</th><th colspan=\"3\" class=\"derived\">Calcolati</th></tr></thead>\n<tbody>\n";
    // The loop runs over entered, so derived may be shorter but not longer, or its last items
    // would be dropped. With five entered and four derived, the fifth row gets one empty cell
    // spanning the right half.
    for (std::size_t row = 0; row < std::size(entered); ++row) {
        html += "<tr>";
        appendDataCells(html, entered[row], nullptr);
        if (row < std::size(derived))
            appendDataCells(html, derived[row], "derived");
        else
            html += "<td colspan=\"3\" class=\"empty\"></td>";
        html += "</tr>\n";
    }
    html += "</tbody>\n</table>\n";
    html += "<p class=\"note\">";
    appendEscaped(html,
                  "Le profondità si misurano verso il basso dalla testa della paratia. Il lato sinistro è il lato "
                  "passivo, davanti alla paratia (lo scavo); il lato destro è il terreno sostenuto, in spinta attiva. "
                  "Ka vale per il solo lato destro, Kp per il solo sinistro, la coesione per entrambi.");
    html += "</p>\n<h3>Strati, dall'alto</h3>\n";
    appendLayerTable(html, problem, profile);
    html += "<p class=\"note\">";
    appendEscaped(html,
                  "I valori come inseriti. Fondo: la profondità del fondo dello strato, somma degli spessori; le "
                  "profondità delle falde sono misurate dalla testa della paratia.");
    html += "</p>\n";
    return html;
}

std::string resultSection(const ProblemData& problem, const SoilProfile& profile, const AnalysisResults& results,
                          const RunWarnings& warnings) {
    std::string html = "<h2>2. Risultati</h2>\n";
    // warningBox returns finished HTML, already escaped, or an empty string when there is nothing
    // to warn of; it is appended as it is, since escaping it again would show its tags as text.
    html += warningBox(problem, profile, results, warnings);
    html += "<h3>I valori dei riquadri a video (caratteristici)</h3>\n";
    appendBlockValues(html, results);
    html += "<p class=\"note\">";
    appendEscaped(html,
                  "Come a video, nella maschera ####.###: NAN è un valore che non esiste (nessun piede dentro il "
                  "profilo), INF un valore infinito, un «%» iniziale un valore troppo largo per il campo. "
                  "Lunghezza teorica del metodo dell'appoggio fisso: dalla testa al punto in cui agisce la forza "
                  "sostitutiva al piede, senza l'infissione aggiuntiva che di norma vi si aggiunge sotto. ");
    // The two bold names are written raw because appendEscaped would turn their tags into visible
    // text; the paragraph is therefore put together from pieces.
    html += "<strong>Momento massimo</strong> e <strong>Profondità Mmax</strong> ";
    appendEscaped(html,
                  "sono il picco corrente del calcolo: il più grande momento positivo incontrato finora, dal palo "
                  "ottimizzato alle tre ipotesi nell'ordine, mai azzerato. Un'ipotesi vi mostra il proprio solo dove "
                  "supera quello dei pali che la precedono; un asterisco (*) segna i valori che sono di un palo "
                  "precedente e non di quello della colonna. Gli estremi propri di ciascun palo sono nella tabella "
                  "seguente.");
    html += "</p>\n<h3>Estremi propri di ciascun palo (caratteristici)</h3>\n";
    appendOwnExtremes(html, results);
    html += "<p class=\"note\">";
    appendEscaped(html,
                  "Dal diagramma del solo palo, dopo la sua forza di ancoraggio, dalla testa al nodo del piede; a "
                  "pari valore vale il nodo meno profondo. Il momento negativo è quello d'incastro sotto il fondo "
                  "scavo; il taglio, con il suo segno, è di solito la reazione al piede. Un trattino: il palo non ha "
                  "momenti di quel segno, o non ha soluzione.");
    html += "</p>\n";
    return html;
}

}  // namespace palancola
