// The seismic check in the report: the action and each side's kh and θ,
// each soil's Mononobe–Okabe coefficients beside its static Ka and Kp, the
// values of the seismic combination and its checks, and its net pressure
// and moment drawn beside those of the wall as entered.
#include <algorithm>
#include <cmath>

#include "analysis/piles.h"
#include "design/checks.h"
#include "report/html.h"
#include "report/parts.h"
#include "report/svg_chart.h"
#include "text/csv_number.h"
#include "text/decimal_text.h"

namespace palancola {

// Writes the seismic sheet of the report from a finished design: the action, the soils'
// coefficients, the values of the combination, its checks and, when that combination has results,
// the drawing. The helpers append to the string they are handed, so the order of the calls is the
// order on the page. Values that may be absent are optionals and print as a dash, which keeps the
// tables whole when something could not be computed. The drawing puts the wall as entered and the
// seismic analysis on one depth axis, each curve with its own slice height.
static std::string optionalText(const std::optional<double>& value, int decimals) {
    return value ? decimalText(*value, decimals) : "—";
}

static void appendAction(std::string& html, const SeismicInputs& s, const SeismicSides& sides) {
    appendKeyTableHead(html, "seismic-action");
    auto row = [&html](const char* key, const std::string& value, const char* meaning) {
        appendKeyRow(html, key, value, meaning);
    };
    // These rows appear only when a_max was derived from a_g. When it was entered directly there
    // is no derivation to show, and the text of the a_max row changes with the same test.
    if (s.groundAcceleration_g) {
        row("a_g", decimalText(*s.groundAcceleration_g, 3) + " g", "accelerazione di riferimento su roccia (SLV)");
        row("S_S", decimalText(s.stratigraphicFactor, 2), "amplificazione stratigrafica (tab. 3.2.IV)");
        row("S_T", decimalText(s.topographicFactor, 2), "amplificazione topografica (tab. 3.2.V)");
    }
    // Prints the stored a_max and does not multiply again. With a_g = 0.15 g, S_S = 1.4 and S_T =
    // 1.0, the formula named in the row gives 0.21 g, which a reader can check from the rows
    // above.
    row("a_max", decimalText(s.peakAcceleration_g, 3) + " g",
        s.groundAcceleration_g ? "accelerazione massima al sito, S_S·S_T·a_g (7.11.10)"
                               : "accelerazione massima al sito (data)");
    row("alpha", decimalText(s.alpha, 2), "deformabilità dei terreni (Fig. 7.11.2), solo sulla spinta attiva");
    row("beta", decimalText(s.beta, 2), "spostamento ammesso (Fig. 7.11.3)");
    row("u_s", s.displacement_m ? decimalText(*s.displacement_m, 3) + " m" : "—", "spostamento ammesso u_s");
    row("psi2", s.psi2 ? decimalText(*s.psi2, 2) : "—", "ψ₂ del sovraccarico variabile (tab. 2.5.I)");
    // Only θ is worked out here; kh comes from the design. By the rule in the row's text, α = 0.9,
    // β = 0.5 and a_max = 0.2 g give 0.45 · 0.2 = 0.09, while a product α·β of 0.15 would give the
    // lower bound, 0.2 · 0.2 = 0.04.
    row("kh dietro", decimalText(sides.khActive, 3) + ", θ = " + decimalText(seismicAngle_deg(sides.khActive), 2) + "°",
        "lato attivo: α·β·a_max/g, almeno 0,2·a_max/g dove α·β ≤ 0,2");
    row("kh davanti",
        decimalText(sides.khPassive, 3) + ", θ = " + decimalText(seismicAngle_deg(sides.khPassive), 2) + "°",
        "lato passivo: β·a_max/g (α = 1), almeno 0,2·a_max/g dove β ≤ 0,2");
    html += "</tbody>\n</table>\n";
}

// A coefficient, with θ below water where it has its own.
static std::string coefficientText(const std::optional<double>& k, const std::optional<double>& theta = {}) {
    // Without a coefficient the cell is a dash, even if θ is known: the angle is only a note to
    // the coefficient.
    if (!k) return "—";
    return decimalText(*k, 4) + (theta ? " (θ = " + decimalText(*theta, 2) + "°)" : std::string());
}

static void appendSoils(std::string& html, const SeismicSoils& soils, const CaseFile* caseFile,
                        const CaseRecords* records) {
    html +=
        "<h3>Coefficienti di spinta, statici e sismici</h3>\n<table class=\"layers\" id=\"seismic-soils\">\n<thead>\n"
        "<tr><th rowspan=\"2\">Terreno</th><th rowspan=\"2\">Nome</th><th rowspan=\"2\">φ′<br>(°)</th>"
        "<th rowspan=\"2\">Ka</th><th colspan=\"2\">K_AE·cos δ</th><th rowspan=\"2\">Kp</th>"
        "<th colspan=\"2\">K_PE</th></tr>\n<tr><th>sopra falda</th><th>sotto falda</th><th>sopra falda</th>"
        "<th>sotto falda</th></tr>\n</thead>\n<tbody>\n";
    // Stops at the shorter of the two soil lists, and does nothing when the case or its records
    // are null; the head and the note are still written. The index is shared by three lists, so
    // soil i of the case, of the seismic soils and of records->coefficients must be the same soil.
    for (std::size_t i = 0; caseFile && records && i < caseFile->soils.size() && i < soils.soils.size(); ++i) {
        const CaseSoil& soil = caseFile->soils[i];
        const SeismicSoil& k = soils.soils[i];
        html += "<tr>";
        appendCell(html, "td", "number", std::to_string(i + 1));
        appendCell(html, "td", "name", soil.name);
        appendCell(html, "td", "number", soil.phi ? decimalText(*soil.phi, 1) : "—");
        appendCell(html, "td", "number", csvNumber(records->coefficients[i].ka));
        appendCell(html, "td", "number", coefficientText(k.activeAbove));
        // Below water θ belongs to the soil, not to the side alone, so it is shown with the
        // coefficient. By the formula in the note, γsat = 20 and γw = 10 make tan θ twice kh.
        appendCell(html, "td", "number", coefficientText(k.activeBelow, k.thetaActiveBelow_deg));
        appendCell(html, "td", "number", csvNumber(records->coefficients[i].kp));
        appendCell(html, "td", "number", coefficientText(k.passiveAbove));
        appendCell(html, "td", "number", coefficientText(k.passiveBelow, k.thetaPassiveBelow_deg));
        html += "</tr>\n";
    }
    html += "</tbody>\n</table>\n<p class=\"note\">";
    appendEscaped(html,
                  "Mononobe–Okabe per parete verticale e terreno orizzontale, kv = 0: K_AE con l'attrito parete δ del "
                  "caso (come il Ka di Coulomb, la componente orizzontale), K_PE senza attrito parete. Ogni terreno "
                  "dove la paratia lo incontra: a valle solo sotto il fondo scavo. Sotto falda il terreno è "
                  "impermeabile, tan θ = γsat/(γsat − γw)·kh: una falda dentro un terreno lo divide in due strati "
                  "dell'analisi sismica. La coesione entra con i coefficienti sismici come con quelli statici, "
                  "2c′·√K.");
    // The table stays when the analysis could not be made, and the reason follows in the note.
    // reasonText ends without a full stop, so one is added here.
    if (soils.missing.any()) appendEscaped(html, " Analisi sismica non fatta: " + reasonText(soils.missing) + ".");
    html += "</p>\n";
}

static void appendValues(std::string& html, const DesignValues& v) {
    html +=
        "<h3>Valori della combinazione sismica (coefficienti parziali 1)</h3>\n<table class=\"data\" "
        "id=\"seismic-values\">\n<tbody>\n";
    auto row = [&](const char* label, const std::string& value) {
        html += "<tr>";
        appendCell(html, "th", nullptr, label);
        appendCell(html, "td", "number", value);
        html += "</tr>\n";
    };
    row("Lunghezza teorica L₀ (m)", optionalText(v.slvTheoreticalLength_m, 3));
    row("Forza assiale di un tirante T_SLV (kN)", optionalText(v.slvAnchorAxial_kN, 2));
    // One figure stands for both signs, as the label says: a largest positive moment of 180 and a
    // negative one of -210 are shown as 210.
    row("max(M⁺, |M⁻|) (kNm/m)", optionalText(v.slvMoment_kNm, 3));
    row("max |V| (kN/m)", optionalText(v.slvShear_kN, 3));
    row("Lunghezza libera L_e (m)", optionalText(v.slvFreeLength_m, 2));
    html += "</tbody>\n</table>\n";
}

// The two columns of the seismic drawing.
constexpr Column SEISMIC_PRESSURE{90, 400};
// The first panel ends at 490, so 70 units are left between the two.
constexpr Column SEISMIC_MOMENT{560, 400};
// The colours serve both the curves and the legend keys. The dashes and widths that go with them
// are written out in appendPanel and again in seismicDrawing, and the caption names grey dashes
// and red, so a change must reach all three.
constexpr const char* STATIC_COLOUR = "#777";
constexpr const char* SEISMIC_COLOUR = "#b3261e";

// Index 0 is the wall as entered and index 1 the seismic analysis, in curves and in sliceHeights
// alike. The order must match, because the depths of a curve's nodes come from the slice height at
// the same index.
static void appendPanel(std::string& svg, const char* id, const Column& column, const DepthScale& depth,
                        std::initializer_list<const char*> title, const Curve (&curves)[2], float sliceHeights[2],
                        bool reversed) {
    appendTitle(svg, column, title);
    appendSvg(svg, "<g class=\"seismic-panel\" id=\"%s\">\n", id);
    appendSvg(svg, "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#fff\"/>\n", column.left,
              PLOT_TOP, column.width, PLOT_BOTTOM - PLOT_TOP);
    // The first and the last tick get no grid line: with five ticks, lines are drawn at ticks 1, 2
    // and 3.
    for (int i = 1; i + 1 < depth.axis.tickCount(); ++i) {
        const double y = depth.y(depth.axis.tick(i));
        appendLine(svg, "class=\"grid\"", column.left, y, column.right(), y);
    }
    // One curve with a finite value is enough for a chart. The value axis is made over both
    // curves, so that they can be compared on one scale; with no finite value there is no range to
    // make an axis from, and a text takes its place.
    if (hasFiniteValue(curves[0]) || hasFiniteValue(curves[1])) {
        const Chart chart = chartOver(column, curves, 2, reversed);
        appendValueAxis(svg, chart);
        appendCurve(svg, chart, nodeRows(depth, sliceHeights[0], curves[0].last), curves[0], STATIC_COLOUR, "8 5",
                    "2.2");
        // Drawn second because SVG paints in document order: where the curves cross, the seismic
        // one lies on top.
        appendCurve(svg, chart, nodeRows(depth, sliceHeights[1], curves[1].last), curves[1], SEISMIC_COLOUR, "none",
                    "2.6");
    } else {
        appendNoValues(svg, column, "nessun valore finito");
    }
    appendFrame(svg, column);
}

// The net pressure and the designed pile's moment at SLV, over those of
// the wall as entered (characteristic).
static std::string seismicDrawing(const AnalysisResults& asEntered, const AnalysisResults& seismic, int pile) {
    const PileResult& before = pileAt(asEntered, pile);
    const PileResult& after = pileAt(seismic, pile);
    double deepest = std::max<double>(asEntered.profileDepth, seismic.profileDepth);
    // When both piles have a toe and a finite length, the axis ends 5% below the longer one: 8 m
    // and 10 m give 10.5 m, even in a profile of 20 m. Otherwise the deeper of the two profiles
    // sets the depth.
    if (before.toeIndex >= 0 && after.toeIndex >= 0 && std::isfinite(before.solution.pileLength) &&
        std::isfinite(after.solution.pileLength))
        deepest = 1.05 * std::max<double>(before.solution.pileLength, after.solution.pileLength);
    DepthScale depth;
    depth.axis = roundAxis(0, deepest, 12);
    // Finds the deepest node that is still on the axis, walking up from the last. The comparison
    // is negated so that a NaN depth is passed over as well, and the walk stops at node 0, so the
    // index is always valid.
    auto lastNode = [&](const AnalysisResults& r) {
        int last = NODE_COUNT - 1;
        while (last > 0 && !(nodeDepth(r.sliceHeight, last) <= depth.axis.high)) --last;
        return last;
    };
    float slices[2] = {asEntered.sliceHeight, seismic.sliceHeight};
    std::string svg;
    appendSvg(svg, "<svg class=\"drawings\" viewBox=\"0 0 %.0f %.0f\" role=\"img\" aria-label=\"", FIGURE_WIDTH,
              FIGURE_HEIGHT);
    appendEscaped(svg, "Pressione netta e momento allo SLV e con il terreno come inserito, sulla profondità");
    svg += "\">\n";
    appendDepthAxis(svg, SEISMIC_PRESSURE, depth);
    // Each analysis gets its own last node, since with different slice heights the same depth
    // falls on different indices. The moments below end at each pile's toe instead.
    const Curve pressures[2] = {{asEntered.unloaded.netPressure, lastNode(asEntered)},
                                {seismic.unloaded.netPressure, lastNode(seismic)}};
    appendPanel(svg, "seismic-net-pressure", SEISMIC_PRESSURE, depth,
                {"Pressione netta", "destra meno sinistra", "(kN/m²)"}, pressures, slices, false);
    const Curve moments[2] = {{before.moment, before.toeIndex}, {after.moment, after.toeIndex}};
    // The last argument reverses the value axis, so that positive moments go to the left, as the
    // caption states.
    appendPanel(svg, "seismic-moment", SEISMIC_MOMENT, depth,
                {"Momento flettente", designedPileName(pile), "(kNm/m), sul lato teso"}, moments, slices, true);
    // The legend is a single row below the plots. Each key stands under one panel but holds for
    // both.
    const double y = PLOT_BOTTOM + 50;
    appendLine(svg, std::string("stroke=\"") + STATIC_COLOUR + "\" stroke-width=\"2.2\" stroke-dasharray=\"8 5\"",
               SEISMIC_PRESSURE.left, y, SEISMIC_PRESSURE.left + 34, y);
    appendText(svg, SEISMIC_PRESSURE.left + 42, y + 5, "start", " class=\"legend\"",
               "terreno come inserito, fondo H (valori caratteristici)");
    appendLine(svg, std::string("stroke=\"") + SEISMIC_COLOUR + "\" stroke-width=\"2.6\"", SEISMIC_MOMENT.left, y,
               SEISMIC_MOMENT.left + 34, y);
    appendText(svg, SEISMIC_MOMENT.left + 42, y + 5, "start", " class=\"legend\"", "SLV, fondo H + Δa");
    svg += "</svg>\n";
    return svg;
}

// Needs design.seismic, design.inputs.seismic and at least one combination, which are read without
// a test. The case file and its records may be null; results are those of the wall as entered, not
// of the seismic analysis.
std::string seismicSection(const DesignOutcome& design, const AnalysisResults& results, const CaseFile* caseFile,
                           const CaseRecords* records) {
    const SeismicOutcome& seismic = *design.seismic;
    std::string html = "<h2>5. Verifica sismica (SLV)</h2>\n<p>";
    appendEscaped(html,
                  "NTC 2018 §7.11.6.3.1, analisi pseudostatica: le spinte di Mononobe–Okabe al posto di quelle "
                  "statiche, lo stesso metodo di Blum, ogni coefficiente parziale sulle azioni e sui parametri del "
                  "terreno uguale a 1 (§7.11.1), la resistenza dei tiranti e dell'acciaio come nelle verifiche "
                  "statiche; il sovraccarico variabile per ψ₂ (§2.5.3). La deformata resta il valore caratteristico "
                  "statico. Le verifiche della sezione 4 prendono l'inviluppo delle combinazioni statiche e della "
                  "SLV.");
    html += "</p>\n";
    appendAction(html, *design.inputs.seismic, seismic.sides);
    appendSoils(html, seismic.soils, caseFile, records);
    appendValues(html, design.values);
    html += "<h3>Verifiche allo SLV</h3>\n";
    appendCheckTable(html, "seismic-checks", seismicCheckRows(design));
    // The seismic combination is found by position, so the design must keep it last in the list.
    const CombinationValues& slv = design.combinations.back();
    // Without results only the figure is left out; the tables and the checks above remain.
    if (slv.results) {
        html += "<figure>\n" + seismicDrawing(results, *slv.results, design.inputs.pile) + "<figcaption>";
        appendEscaped(html,
                      "Profondità dalla testa della paratia; per metro di paratia. Tratteggio grigio: il terreno come "
                      "inserito (i diagrammi della sezione 3); rosso: l'analisi sismica SLV, con il fondo abbassato "
                      "delle verifiche ultime. Il momento positivo va a sinistra (lato dello scavo teso).");
        html += "</figcaption>\n</figure>\n";
    }
    return html;
}

}  // namespace palancola
