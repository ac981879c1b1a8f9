// A case file in the report: the soils as entered, the levels of the
// excavation floor and of the water, the surcharges, and how each Ka and Kp
// was obtained; the layers of the method that follow are made from them.
#include <charconv>
#include <cmath>

#include "report/html.h"
#include "report/parts.h"
#include "text/csv_number.h"

namespace palancola {

// Gives the shortest digits that read back to the same double, whatever the locale: 30.0 becomes
// "30" and 0.1 stays "0.1". At most 24 characters are needed, so the buffer always suffices.
// to_chars writes no terminating zero, hence the string is built up to end.ptr.
static std::string number(double value) {
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

// A coefficient to four decimals, as an engineer reads it.
static std::string fourDecimals(double value) {
    // Fixed notation with four decimals turns 1/3 into "0.3333". The point and the decimals take
    // five of the 32 characters, leaving 27 for the sign and the whole part.
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4);
    return std::string(text, end.ptr);
}

// Only the text is escaped. cellClass goes into the attribute as it stands, so pass a plain class
// name and never text from the case file.
static void cell(std::string& html, const std::string& text, const char* cellClass = "number") {
    html += "<td class=\"";
    html += cellClass;
    html += "\">";
    appendEscaped(html, text);
    html += "</td>";
}

// Coulomb leaves the switch by its break and is worded after it, so every path returns a string.
// Its text quotes the inclined coefficients, while the table's Ka and Kp columns print k.ka and
// k.kp. An angle that is not set is shown as 0°.
static std::string origin(const CaseFile& caseFile, const SoilCoefficients& k) {
    switch (k.source) {
    case CoefficientSource::given: return "dati nel file";
    case CoefficientSource::rankine: return "Rankine: Ka = tan²(45° − φ′/2), Kp = tan²(45° + φ′/2)";
    case CoefficientSource::undrained: return "non drenato, in tensioni totali: Ka = Kp = 1, coesione cu";
    case CoefficientSource::coulomb: break;
    }
    return "Coulomb (Müller-Breslau), δa = " + number(caseFile.deltaActive.value_or(0)) +
           "°, δp = " + number(caseFile.deltaPassive.value_or(0)) + "°: Ka = " + fourDecimals(k.kaInclined) +
           ", Kp = " + fourDecimals(k.kpInclined) + "; componenti orizzontali Ka·cos δa, Kp·cos δp";
}

// The test is on presence, not on value: a water level at depth 0, at the wall's head, is still
// printed as a depth.
static std::string level(const std::optional<float>& depth) { return depth ? csvNumber(*depth) + " m" : "assente"; }

// The flag comes first: when the front water follows the floor, the floor's depth is printed and
// waterDepthFront is not read.
static std::string frontLevel(const CaseFile& caseFile) {
    if (caseFile.waterFrontAtFloor) return "al fondo scavo, " + csvNumber(caseFile.excavationDepth) + " m";
    return level(caseFile.waterDepthFront);
}

static std::string pressure(float value) { return csvNumber(value) + " kN/m²"; }

static void levelRow(std::string& html, const char* label, const std::string& value) {
    html += "<tr><th>";
    appendEscaped(html, label);
    html += "</th>";
    cell(html, value, "value");
    html += "</tr>\n";
}

// records.coefficients must hold one entry for each soil, in the order of caseFile.soils, since
// both are read with the same index.
std::string caseSection(const CaseFile& caseFile, const CaseRecords& records) {
    std::string html = "<h2>Il caso</h2>\n";
    if (!caseFile.title.empty()) {
        html += "<p><strong>";
        appendEscaped(html, caseFile.title);
        html += "</strong></p>\n";
    }
    html += "<table class=\"data\" id=\"case-levels\">\n<tbody>\n";
    const std::pair<const char*, std::string> levels[] = {
        {"Fondo scavo (lato sinistro)", csvNumber(caseFile.excavationDepth) + " m"},
        {"Falda a monte (lato destro, terreno sostenuto)", level(caseFile.waterDepthBehind)},
        {"Falda a valle (lato sinistro, davanti alla paratia)", frontLevel(caseFile)},
        {"Spinta delle terre", caseFile.earthPressure == EarthPressureTheory::rankine ? "Rankine" : "Coulomb"},
    };
    for (const auto& [label, value] : levels) levelRow(html, label, value);
    // One surcharge other than zero is enough to show all three rows, so qG = 0 with qQ = 10 still
    // prints the qG row. The same flag adds the closing sentence on surcharges to the note.
    const bool surcharged = caseFile.surchargePermanent != 0.0f || caseFile.surchargeVariable != 0.0f;
    if (surcharged) {
        levelRow(html, "Sovraccarico permanente qG a monte (uniforme dalla testa della paratia, caratteristico)",
                 pressure(caseFile.surchargePermanent));
        levelRow(html, "Sovraccarico variabile qQ a monte (uniforme dalla testa della paratia, caratteristico)",
                 pressure(caseFile.surchargeVariable));
        // The total is read from the problem that was analysed, not added up here, so the row
        // shows what the calculation used.
        levelRow(html, "Sovraccarico nel calcolo, qG + qQ (caratteristico)", pressure(records.problem.surchargeRight));
    }
    html +=
        "</tbody>\n</table>\n<h3>Terreni, dall'alto (valori caratteristici, come inseriti)</h3>\n"
        "<table class=\"layers\" id=\"case-soils\">\n<thead>\n<tr><th>Terreno</th><th>Nome</th>"
        "<th>Fondo<br>(m)</th><th>γ<br>(kN/m³)</th><th>γ saturo<br>(kN/m³)</th><th>c′<br>(kN/m²)</th>"
        "<th>φ′<br>(°)</th><th>Ka</th><th>Kp</th><th>Come sono ottenuti Ka e Kp</th></tr>\n</thead>\n<tbody>\n";
    // Warnings are gathered apart while the rows are written and put after the table, because a
    // paragraph may not stand between table rows.
    std::string warnings;
    bool undrained = false;
    for (std::size_t i = 0; i < caseFile.soils.size(); ++i) {
        const CaseSoil& soil = caseFile.soils[i];
        const SoilCoefficients& k = records.coefficients[i];
        html += "<tr>";
        cell(html, std::to_string(i + 1));
        cell(html, soil.name, "name");
        cell(html, csvNumber(soil.bottom));
        cell(html, csvNumber(soil.gamma));
        cell(html, csvNumber(soil.gammaSat));
        // An undrained soil: cu in place of c′ and φ′.
        if (soil.cu) {
            undrained = true;
            cell(html, "cu = " + csvNumber(*soil.cu));
            cell(html, "non drenato");
        } else {
            cell(html, csvNumber(soil.c));
            // A drained soil may have no φ′, as when its coefficients come from the file; the dash
            // keeps the column filled.
            cell(html, soil.phi ? number(*soil.phi) : "—");
        }
        cell(html, csvNumber(k.ka));
        cell(html, csvNumber(k.kp));
        cell(html, origin(caseFile, k), "name");
        html += "</tr>\n";
        // The flag must be set only where both deltaPassive and phi have values, as both are read
        // here without a test. With φ′ = 30° and δp = 15° the text says that 15° exceeds 10°.
        if (k.passiveFrictionHigh) {
            warnings += "<p class=\"warning\">";
            appendEscaped(warnings,
                          "Attenzione, terreno " + std::to_string(i + 1) + " (" + soil.name +
                              "): δp = " + number(*caseFile.deltaPassive) + "° supera φ′/3 = " + number(*soil.phi / 3) +
                              "°; con superfici di rottura piane il Kp di Coulomb sovrastima la resistenza passiva.");
            warnings += "</p>\n";
        }
    }
    html += "</tbody>\n</table>\n";
    html += warnings;
    html += "<p class=\"note\">";
    // The sentences that follow go into this same paragraph, so they begin with a space, and the
    // paragraph is closed only after them.
    appendEscaped(html,
                  "Ka e Kp sono quelli usati dal calcolo (con attrito parete, le componenti orizzontali). Gli strati "
                  "del metodo, nella tabella «Strati» più avanti, sono ricavati dai terreni: un limite al fondo di "
                  "ogni terreno e al fondo scavo; sopra il fondo scavo il lato sinistro non ha terreno (γ secco 0, "
                  "Kp 0) e il suo peso saturo è quello dell'acqua, 10 kN/m³; le due falde valgono per ogni strato, "
                  "e un lato senza falda ha la falda a 1000 km di profondità.");
    if (undrained)
        appendEscaped(html,
                      " Un terreno non drenato è calcolato in tensioni totali: con Ka = Kp = 1 la spinta è la "
                      "tensione verticale totale, meno 2cu a monte (mai sotto 0) e più 2cu a valle.");
    if (surcharged)
        appendEscaped(html,
                      " Il sovraccarico qG + qQ è la tensione verticale del lato destro alla testa della paratia: "
                      "vi si aggiunge il peso degli strati; il lato sinistro non ne ha.");
    html += "</p>\n";
    return html;
}

}  // namespace palancola
