// The soils of combination 2 beside those of combination 1: for each soil
// the strength and the coefficients as entered (characteristic) and as the
// combination divides them (design, M2), so that a checker can follow
// combination 2 from the soil's own values.
#include <optional>
#include <string>
#include <vector>

#include "report/html.h"
#include "report/parts.h"
#include "text/decimal_text.h"

namespace palancola {

namespace {

// One set of a soil's values: its strength, the wall friction of the case,
// and the coefficients the analysis took.
struct SoilValues {
    // Both members are references, so the case and the coefficients must outlive this object. The
    // two are read with the same index: coefficient i belongs to soil i.
    const CaseFile& caseFile;
    const std::vector<SoilCoefficients>& coefficients;
};

}  // namespace

// An angle that was not given shows as a dash, not as 0, which would be a value.
static std::string angleText(const std::optional<double>& degrees) { return degrees ? decimalText(*degrees, 2) : "—"; }

// Writes one half of a soil's row, five cells or seven with wall friction. The flag must be the
// one given to appendHeads, or the cells no longer stand under their headings. The index is not
// checked here; designSoils compares the sizes first.
static void appendValues(std::string& html, const SoilValues& values, std::size_t soil, bool friction) {
    const CaseSoil& s = values.caseFile.soils[soil];
    const SoilCoefficients& k = values.coefficients[soil];
    // A soil with cu is undrained and shows only cu, with dashes for φ′ and c′; a drained soil
    // shows the reverse.
    const bool undrained = s.cu.has_value();
    appendCell(html, "td", "number", undrained ? "—" : angleText(s.phi));
    appendCell(html, "td", "number", undrained ? "—" : decimalText(s.c, 2));
    appendCell(html, "td", "number", undrained ? decimalText(*s.cu, 2) : "—");
    if (friction) {
        // Wall friction belongs to the case and not to a soil, so every row repeats the same two
        // angles. If only one was given, the other shows a dash.
        appendCell(html, "td", "number", angleText(values.caseFile.deltaActive));
        appendCell(html, "td", "number", angleText(values.caseFile.deltaPassive));
    }
    appendCell(html, "td", "number", decimalText(k.ka, 4));
    appendCell(html, "td", "number", decimalText(k.kp, 4));
}

// The headings of one half, in the order of the cells in appendValues. The index is k for
// characteristic values and d for design values.
static void appendHeads(std::string& html, const char* index, bool friction) {
    const std::string i = index;
    for (const std::string& head : {"φ′" + i + "<br>(°)", "c′" + i + "<br>(kN/m²)", "cu," + i + "<br>(kN/m²)"})
        html += "<th>" + head + "</th>";
    if (friction) html += "<th>δa," + i + "<br>(°)</th><th>δp," + i + "<br>(°)</th>";
    html += "<th>Ka</th><th>Kp</th>";
}

std::string designSoils(const DesignOutcome& design, const CaseRecords* caseRecords) {
    // These point into design.combinations and stay null when a design has no combination of that
    // number; the table needs both.
    const CombinationValues* first = nullptr;
    const CombinationValues* second = nullptr;
    for (const CombinationValues& c : design.combinations) {
        if (c.number == 1) first = &c;
        if (c.number == 2) second = &c;
    }
    // Combination 1 takes the soils as entered: its own records where it
    // was analysed again, else those of the case.
    if (!first || !second || !first->caseFile || !second->caseFile || !second->coefficients || second->missing.any())
        return "";
    const std::vector<SoilCoefficients>* entered = first->coefficients ? first->coefficients
                                                   : caseRecords       ? &caseRecords->coefficients
                                                                       : nullptr;
    // With neither its own coefficients nor the case's records, there is nothing to show for
    // combination 1, and the whole table is left out.
    if (!entered) return "";
    const SoilValues characteristic{*first->caseFile, *entered};
    const SoilValues factored{*second->caseFile, *second->coefficients};
    const std::size_t soils = characteristic.caseFile.soils.size();
    // The loop below indexes both lists of soils and both of coefficients with one counter, so all
    // four must have the same length.
    if (entered->size() != soils || factored.caseFile.soils.size() != soils || factored.coefficients.size() != soils)
        return "";

    // Either angle is enough to add both friction columns. The entered case decides for both
    // halves, which keeps them equally wide.
    const bool friction = characteristic.caseFile.deltaActive || characteristic.caseFile.deltaPassive;
    // φ′, c′, cu, Ka and Kp make five columns; δa and δp bring them to seven. With the number and
    // the name a full row has 12 or 16 cells.
    const int span = friction ? 7 : 5;
    std::string html = "<div class=\"keep\">\n<h3>Parametri dei terreni nelle due combinazioni</h3>\n";
    html +=
        "<table class=\"layers\" id=\"design-soils\">\n<thead>\n<tr><th rowspan=\"2\">Terreno</th>"
        "<th rowspan=\"2\">Nome</th><th colspan=\"" +
        std::to_string(span) + "\">Caratteristici: combinazione 1 (M1)</th><th colspan=\"" + std::to_string(span) +
        "\">Di progetto: combinazione 2 (M2)</th></tr>\n<tr>";
    appendHeads(html, "k", friction);
    appendHeads(html, "d", friction);
    html += "</tr>\n</thead>\n<tbody>\n";
    for (std::size_t i = 0; i < soils; ++i) {
        html += "<tr>";
        // Soils are numbered from 1 for the reader, while the lists start at 0.
        appendCell(html, "td", "number", std::to_string(i + 1));
        appendCell(html, "td", "name", characteristic.caseFile.soils[i].name);
        appendValues(html, characteristic, i, friction);
        // The divided values are read from the second combination's own case, not computed here.
        appendValues(html, factored, i, friction);
        html += "</tr>\n";
    }
    html += "</tbody>\n</table>\n<p class=\"note\">";
    const DesignInputs& in = design.inputs;
    // States the formulas with the factors in use, so that a row can be checked by hand: with γφ′
    // = 1.25, an entered 30° gives atan(0.5774 / 1.25), about 24.79°. The formula for δ appears
    // only when its columns do.
    appendEscaped(html,
                  "Di progetto (NTC 2018, tab. 6.2.II, M2): φ′d = atan(tan φ′k / γφ′), c′d = c′k / γc′, cu,d = "
                  "cu,k / γcu" +
                      std::string(friction ? ", δd = atan(tan δk / γφ′)" : "") +
                      ", con γφ′ = " + decimalText(in.gammaPhi, 2) + ", γc′ = " + decimalText(in.gammaC, 2) +
                      ", γcu = " + decimalText(in.gammaCu, 2) +
                      "; Ka e Kp della combinazione 2 ricavati da φ′d con la stessa teoria dei valori "
                      "caratteristici (con attrito parete, le componenti orizzontali); un terreno non drenato "
                      "(cu) ha Ka = Kp = 1. Gli angoli in gradi, a due decimali; Ka e Kp come li usa il "
                      "calcolo, a quattro.");
    html += "</p>\n</div>\n";
    return html;
}

}  // namespace palancola
