// The design in the report: the basis it was checked on, the values of the
// combinations side by side, one row per check, and the pressures of each
// side at the depths a checker starts from.
#include <string>

#include "analysis/piles.h"
#include "report/check_words.h"
#include "report/html.h"
#include "report/parts.h"
#include "text/decimal_text.h"

namespace palancola {

// Opens a three-column table and leaves its tbody open: the caller adds rows with appendKeyRow and
// then writes the closing tbody and table tags itself, as appendBasis does. The id goes into the
// attribute as given, without escaping, so it has to be a plain identifier.
void appendKeyTableHead(std::string& html, const char* id) {
    html += "<table class=\"data\" id=\"";
    html += id;
    html += "\">\n<thead><tr><th>Chiave</th><th>Valore</th><th>Significato</th></tr></thead>\n<tbody>\n";
}

// The three cells follow the order of the head written by appendKeyTableHead; a column added to
// one must be added to the other.
void appendKeyRow(std::string& html, const char* key, const std::string& value, const char* meaning) {
    html += "<tr>";
    appendCell(html, "th", nullptr, key);
    appendCell(html, "td", "number", value);
    appendCell(html, "td", nullptr, meaning);
    html += "</tr>\n";
}

// An absent value becomes a bare dash, without its unit. The unit is glued on as it stands, so
// callers pass it with its own leading space, as in " m".
static std::string optionalText(const std::optional<double>& value, int decimals, const char* unit = "") {
    if (!value) return "—";
    return decimalText(*value, decimals) + unit;
}

// Writes the paragraph on the approach and then the table of every input the checks rest on. An
// input that was not given still has its row, with a dash, so that the reader sees what is
// missing.
static void appendBasis(std::string& html, const DesignOutcome& design) {
    const DesignInputs& in = design.inputs;
    // Chooses both the paragraph and the factors in the rows below, so that the two agree: without
    // the NTC approach the partial factors on actions, soil and surcharge print as 1, whatever the
    // inputs hold for them.
    const bool ntc = in.approach == DesignApproach::ntc2018;
    html += "<h3>Base di progetto</h3>\n<p>";
    if (ntc)
        appendEscaped(html,
                      "NTC 2018, §6.5.3.1.2, Approccio 1: combinazione 1 (A1+M1+R1) con il terreno come inserito e gli "
                      "effetti delle azioni (momenti, tagli, forze di ancoraggio e al piede) per γG1; combinazione 2 "
                      "(A2+M2+R1) con tan φ′ e c′ divisi per γφ′ e γc′, cu per γcu, e gli effetti per 1. Ogni verifica "
                      "SLU (infissione, ancoraggio, flessione, taglio) prende il maggiore dei due effetti e dice quale "
                      "combinazione governa; le analisi SLU prendono il fondo abbassato a H + Δa. La deformata è un "
                      "valore caratteristico (SLE), con il fondo a H.");
    else
        appendEscaped(html,
                      "Nessun approccio di progetto (approach = \"none\"): ogni coefficiente vale 1 e ogni valore è "
                      "caratteristico. I risultati non sono valori di progetto secondo una norma.");
    html += "</p>\n";
    appendKeyTableHead(html, "design-basis");
    // Binds the output string, so that each row below reads as key, value and meaning.
    auto row = [&html](const char* key, const std::string& value, const char* meaning) {
        appendKeyRow(html, key, value, meaning);
    };
    row("approach", ntc ? "NTC2018" : "none", "base di progetto");
    row("gamma_G1", decimalText(ntc ? in.gammaG1 : 1.0, 2),
        "sugli effetti delle azioni, combinazione 1 (tab. 6.2.I, A1)");
    row("gamma_phi", decimalText(ntc ? in.gammaPhi : 1.0, 2), "su tan φ′, combinazione 2 (tab. 6.2.II, M2)");
    row("gamma_c", decimalText(ntc ? in.gammaC : 1.0, 2), "su c′, combinazione 2 (tab. 6.2.II, M2)");
    row("gamma_cu", decimalText(ntc ? in.gammaCu : 1.0, 2), "su cu, combinazione 2 (tab. 6.2.II, M2)");
    row("gamma_Q", decimalText(ntc ? in.gammaQ : 1.0, 2),
        "sul sovraccarico variabile, combinazione 1 (tab. 6.2.I, A1)");
    row("gamma_Q_A2", decimalText(ntc ? in.gammaQA2 : 1.0, 2),
        "sul sovraccarico variabile, combinazione 2 (tab. 6.2.I, A2)");
    // The key and the name come from the same index, which must be a valid one for PILES; it is
    // not checked here.
    row("pile", PILES[in.pile].key, designedPileName(in.pile));
    const std::optional<double>& floor = design.values.excavationDepth_m;
    // The order of the cases tells where H comes from: a depth entered by hand wins, then one
    // derived from the layers, then the one the case itself gives. The derived case has to be
    // tested before the floor, because a floor that is present would otherwise be labelled as the
    // case's own. With none of them the row shows a dash.
    row("excavation_depth",
        in.excavationDepth_m       ? decimalText(*in.excavationDepth_m, 3) + " m"
        : design.excavationDerived ? std::string("dedotto dagli strati")
        : floor                    ? decimalText(*floor, 3) + " m (del caso)"
                                   : std::string("—"),
        "fondo scavo H");
    // Under the code's rule the row names the rule, not a depth; the depth in metres is shown only
    // when the rule is another one.
    row("overdig", in.overdigRule == OverdigRule::code ? std::string("ntc") : decimalText(in.overdig_m, 3) + " m",
        "approfondimento Δa del fondo nelle analisi SLU");
    row("embedment_rule", in.embedmentRule == EmbedmentRule::blum ? "blum" : "floor",
        "regola dell'infissione aggiuntiva");
    row("embedment_fraction", decimalText(in.embedmentFraction, 2), "frazione f");
    row("length_step", decimalText(in.lengthStep_m, 2) + " m", "passo della lunghezza di progetto");
    row("pile_length", optionalText(in.pileLength_m, 2, " m"), "lunghezza del palo da realizzare");
    row("anchor_spacing", decimalText(in.anchorSpacing_m, 2) + " m", "interasse dei tiranti s");
    row("anchor_inclination", decimalText(in.anchorInclination_deg, 1) + "°", "inclinazione α sotto l'orizzontale");
    // A life that is neither temporary nor permanent shows as a dash, like the other inputs that
    // were not given.
    row("anchor_life",
        in.anchorLife == AnchorLife::temporary   ? "temporary"
        : in.anchorLife == AnchorLife::permanent ? "permanent"
                                                 : "—",
        "vita del tirante, per γR (tab. 6.6.I)");
    row("anchor_resistance", optionalText(in.anchorResistance_kN, 2, " kN"), "resistenza di progetto di un tirante");
    row("anchor_pullout_mean", optionalText(in.anchorPulloutMean_kN, 2, " kN"),
        "resistenza allo sfilamento misurata, media");
    row("anchor_pullout_min", optionalText(in.anchorPulloutMin_kN, 2, " kN"),
        "resistenza allo sfilamento misurata, minima");
    row("investigation_profiles", in.investigationProfiles ? std::to_string(*in.investigationProfiles) : "—",
        "profili di indagine n, per ξa3 e ξa4 (tab. 6.6.III)");
    row("anchor_steel_resistance", optionalText(in.anchorSteelResistance_kN, 2, " kN"),
        "resistenza di progetto dell'armatura del tirante");
    row("anchor_free_length", optionalText(in.anchorFreeLength_m, 2, " m"), "lunghezza libera dei tiranti realizzati");
    row("fy", optionalText(in.yieldStrength_MPa, 0, " MPa"), "tensione di snervamento dell'acciaio");
    row("gamma_M0", decimalText(in.gammaM0, 2), "sulla resistenza della sezione (EN 1993-5)");
    row("beta_B", decimalText(in.betaB, 2), "riduzione per le palancole a U (EN 1993-5)");
    row("section_class", in.sectionClass ? std::to_string(*in.sectionClass) : "—",
        "classe della sezione: W plastico (1, 2) o elastico (3)");
    row("W", optionalText(in.sectionModulus_cm3, 1, " cm³/m"), "modulo di resistenza");
    row("A_v", optionalText(in.shearArea_cm2, 1, " cm²/m"), "area resistente a taglio");
    row("EI", optionalText(in.stiffness_kNm2, 0, " kNm²/m"), "rigidezza flessionale");
    row("gamma_dst", decimalText(in.gammaDst, 2), "sull'azione destabilizzante, sollevamento (tab. 6.2.IV, HYD)");
    row("gamma_stb", decimalText(in.gammaStb, 2), "sull'azione stabilizzante, sollevamento (tab. 6.2.IV, HYD)");
    html += "</tbody>\n</table>\n";
}

// Lays the combinations out as columns and the values as rows. The head and every row walk
// design.combinations in the same order, which is what keeps a value under its own heading.
static void appendCombinations(std::string& html, const DesignOutcome& design) {
    html += "<h3>Valori del " + escapeHtml(designedPileName(design.inputs.pile)) +
            " per combinazione</h3>\n<table class=\"results\" id=\"design-combinations\">\n<thead><tr><th></th>";
    for (const CombinationValues& c : design.combinations) appendCell(html, "th", "pile", combinationName(c.number));
    html += "</tr></thead>\n<tbody>\n";
    // Writes one row of the table: the label, then a cell for each combination. The parameter
    // value is a function from a combination to its text; it is auto because each lambda passed
    // below has a type of its own.
    auto row = [&](const char* label, auto value) {
        html += "<tr>";
        appendCell(html, "th", nullptr, label);
        for (const CombinationValues& c : design.combinations) {
            // Tested before value is called, so that no figure is printed for a combination that
            // was not analysed. The reason is repeated in each of the seven rows of that column.
            if (c.missing.any())
                appendCell(html, "td", "none", "non analizzata: " + reasonText(c.missing));
            else
                appendCell(html, "td", "number", value(c));
        }
        html += "</tr>\n";
    };
    row("Coefficiente sugli effetti", [](const CombinationValues& c) { return decimalText(c.effectFactor, 2); });
    row("Coefficiente su tan φ′ e c′", [](const CombinationValues& c) { return decimalText(c.strengthFactor, 2); });
    // From here on the values are optional: a combination can be analysed and still lack one of
    // them, and then its cell holds a dash, not the reason for a missing analysis.
    row("Lunghezza teorica L₀ (m)", [](const CombinationValues& c) { return optionalText(c.theoreticalLength_m, 3); });
    row("Punto di pressione nulla z₀ (m)",
        [](const CombinationValues& c) { return optionalText(c.zeroPressureDepth_m, 3); });
    row("Forza di ancoraggio (kN/m)", [](const CombinationValues& c) { return optionalText(c.anchorForce_kN, 3); });
    row("max(M⁺, |M⁻|) (kNm/m)", [](const CombinationValues& c) { return optionalText(c.designMoment_kNm, 3); });
    row("max |V| (kN/m)", [](const CombinationValues& c) { return optionalText(c.designShear_kN, 3); });
    html += "</tbody>\n</table>\n<p class=\"note\">";
    appendEscaped(html,
                  "Gli effetti sono già moltiplicati per il coefficiente della combinazione. Una combinazione non "
                  "analizzata lascia non verificate le verifiche che la prendono.");
    html += "</p>\n";
}

// Turns rows already put into words into a table of six columns; nothing is computed or judged
// here. The caller gives the id, so that the same layout can serve more than one table on the
// page. An empty list leaves a table with only its head.
void appendCheckTable(std::string& html, const char* id, const std::vector<CheckRow>& rows) {
    html += "<table class=\"checks\" id=\"";
    html += id;
    html +=
        "\">\n<thead><tr><th>Verifica</th><th>Formula</th><th>Valori</th><th>Limite</th><th>Utilizzo</th>"
        "<th>Esito</th></tr></thead>\n<tbody>\n";
    for (const CheckRow& row : rows) {
        html += "<tr>";
        appendCell(html, "th", nullptr, row.title);
        appendCell(html, "td", nullptr, row.formula);
        // An empty text means the row has nothing to give for this column; the dash tells that
        // apart from a cell left blank by mistake. The limit below follows the same rule.
        appendCell(html, "td", nullptr, row.values.empty() ? "—" : row.values);
        appendCell(html, "td", nullptr, row.limit.empty() ? "—" : row.limit);
        // The utilisation is printed as a ratio, not as a percentage: an effect of 85 against a
        // resistance of 100 is 0.85 here.
        appendCell(html, "td", "number", row.utilisation ? decimalText(*row.utilisation, 3) : "—");
        // Only ok and notOk get a class of their own. Any other status, such as notChecked, keeps
        // the bare class, so that the page cannot style it as passed or failed.
        const char* outcome = row.status == CheckStatus::ok      ? "status ok"
                              : row.status == CheckStatus::notOk ? "status not-ok"
                                                                 : "status";
        // The outcome in bold, then what is missing or to be weighed.
        html += "<td class=\"";
        html += outcome;
        html += "\"><b>";
        appendEscaped(html, statusName(row.status));
        html += "</b>";
        // The colon belongs to the note, so a row without one ends at the outcome.
        if (!row.note.empty()) appendEscaped(html, ": " + row.note);
        html += "</td></tr>\n";
    }
    html += "</tbody>\n</table>\n";
}

// The pressures table's heading and what its combination analysed.
static std::string pressureHeading(const CombinationValues& c) {
    // Number 0 is the one combination without a basis; it needs no name to be told from another,
    // so its heading stays short.
    return c.number == 0 ? std::string("Pressioni dei due lati")
                         : "Pressioni dei due lati, " + combinationName(c.number);
}

// Builds one sentence from clauses, each added only where it applies. For number 1 with the floor
// at 5.5 m, no surcharge and a factor of 1.3, it gives the floor, the soil as entered and the
// warning on the factor, and says nothing of a surcharge.
static std::string analysedText(const CombinationValues& c) {
    std::string text = "Fondo dell'analisi a " + decimalText(c.floor_m, 3) + " m";
    if (c.surcharge_kPa != 0) text += ", sovraccarico q = " + decimalText(c.surcharge_kPa, 2) + " kPa";
    // Only combination 2 is analysed with divided soil strengths; every other number is described
    // as taking the soil as entered.
    text += c.number == 2 ? "; terreno di progetto (M2), nella tabella dei parametri dei terreni"
                          : "; terreno come inserito (valori caratteristici)";
    // The factor multiplies shears, moments and forces after the analysis, so the pressures in the
    // table are without it. A reader who compares them with the factored effects has to be told.
    if (c.effectFactor != 1)
        text += "; pressioni come analizzate: il coefficiente " + decimalText(c.effectFactor, 2) +
                " va sugli effetti (tagli, momenti, forze), non su queste pressioni";
    return text + ".";
}

// Writes eight cells: place, node, depth and five pressures. The head, the line for an empty table
// and the row of z₀ all count on this number.
static void appendPressureRow(std::string& html, const PressureRow& row) {
    html += "<tr>";
    appendCell(html, "th", nullptr, pressurePlaceText(row));
    appendCell(html, "td", "number", std::to_string(row.node));
    appendCell(html, "td", "number", decimalText(row.depth_m, 3));
    // The order is that of the head: soil and water on the left, soil and water on the right, then
    // the net pressure.
    for (const float value : {row.earthLeft, row.poreLeft, row.earthRight, row.poreRight, row.net})
        appendCell(html, "td", "number", decimalText(value, 3));
    html += "</tr>\n";
}

// z0 as the checks take it, between the nodes: where the net pressure
// reads 0, or the floor where it changes its sign there.
static void appendZeroPoint(std::string& html, const CombinationValues& c) {
    // An exact comparison: only a depth equal to the floor's own value counts as lying at the
    // floor, and one merely close to it is described as interpolated.
    const bool atFloor = *c.zeroPressureDepth_m == c.floor_m;
    html += "<tr class=\"interpolated\">";
    appendCell(html, "th", nullptr,
               atFloor ? "z₀ al fondo: la pressione netta vi passa da positiva a negativa"
                       : "z₀ interpolato tra i due nodi intorno: pressione netta nulla");
    appendCell(html, "td", "number", "—");
    appendCell(html, "td", "number", decimalText(*c.zeroPressureDepth_m, 3));
    // Stands in for the four columns of soil and water, which have values only at nodes: three
    // cells before it, four spanned and one after make the eight of a row.
    html += "<td colspan=\"4\" class=\"none\">tra i nodi</td>";
    // At the floor the net pressure jumps from positive to negative, so there is no single value
    // to print; between two nodes it is zero by the meaning of the point.
    appendCell(html, "td", "number", atFloor ? "—" : decimalText(0.0, 3));
    html += "</tr>\n";
}

// A block kept on one page: its heading, the table and its notes.
static void appendPressures(std::string& html, const CombinationValues& c) {
    // This block is closed on both ways out of the function: in the early return below and after
    // the final note.
    html += "<div class=\"keep\">\n<h3>";
    appendEscaped(html, pressureHeading(c));
    html += "</h3>\n";
    if (c.missing.any()) {
        html += "<p>";
        appendEscaped(html, "Non analizzata: " + reasonText(c.missing) + ".");
        html += "</p>\n</div>\n";
        return;
    }
    html += "<p class=\"note\">";
    appendEscaped(html, analysedText(c));
    html += "</p>\n<table class=\"layers\" id=\"design-pressures";
    // Keeps the ids apart when several combinations are shown: number 1 gives design-pressures-1,
    // while number 0 keeps the bare id.
    if (c.number != 0) html += "-" + std::to_string(c.number);
    html +=
        "\">\n<thead>\n"
        "<tr><th rowspan=\"2\">Dove</th><th rowspan=\"2\">Nodo</th><th rowspan=\"2\">Profondità<br>(m)</th>"
        "<th colspan=\"2\">Lato sinistro (passivo)</th><th colspan=\"2\">Lato destro (attivo)</th>"
        "<th rowspan=\"2\">Netta<br>(kN/m²)</th></tr>\n"
        "<tr><th>terreno<br>(kN/m²)</th><th>acqua<br>(kN/m²)</th><th>terreno<br>(kN/m²)</th>"
        "<th>acqua<br>(kN/m²)</th></tr>\n</thead>\n<tbody>\n";
    const std::vector<PressureRow> rows = pressureRows(c);
    if (rows.empty()) html += "<tr><td colspan=\"8\" class=\"none\">Nessun nodo da mostrare.</td></tr>\n";
    // Starts as true when there is no such depth, so that neither call of appendZeroPoint below
    // reads an empty optional.
    bool zeroShown = !c.zeroPressureDepth_m;
    for (const PressureRow& row : rows) {
        // Puts z₀ before the first deeper node, which relies on the rows coming in order of depth.
        // With nodes at 4.20 and 4.25 and z₀ at 4.23, its row falls between them; a node exactly
        // at z₀ comes first, as the comparison is strict.
        if (!zeroShown && row.depth_m > *c.zeroPressureDepth_m) {
            appendZeroPoint(html, c);
            zeroShown = true;
        }
        appendPressureRow(html, row);
    }
    // No row was deeper than z₀, or there were no rows at all: it closes the table.
    if (!zeroShown) appendZeroPoint(html, c);
    html += "</tbody>\n</table>\n<p class=\"note\">";
    appendEscaped(html,
                  "Ai nodi del calcolo (le stesse colonne nel CSV dei diagrammi, per il terreno come inserito): a un "
                  "confine tra strati l'ultimo nodo dello strato sopra e il primo di quello sotto; alle falde, al "
                  "fondo e a z₀ il nodo più vicino, e z₀ stesso dove lo prendono le verifiche, tra i due nodi in cui "
                  "la pressione netta cambia segno. Netta = (terreno + acqua) a destra − (terreno + acqua) a "
                  "sinistra.");
    html += "</p>\n</div>\n";
}

// A note for the results that come before the checks, sending the reader to section 4. The seismic
// combination is mentioned only under the NTC approach; with no approach the text says instead
// that the values in section 4 are characteristic too.
std::string designBasisNote(const DesignOutcome& design) {
    std::string html = "<p class=\"note\" id=\"design-basis-note\">";
    appendEscaped(html, std::string("I risultati e i diagrammi che seguono sono i valori caratteristici dell'analisi. "
                                    "Le verifiche di progetto sono nella sezione 4, con la base ") +
                            (design.inputs.approach == DesignApproach::ntc2018
                                 ? (design.seismic ? "NTC 2018, Approccio 1 (combinazioni A1+M1+R1 e A2+M2+R1) e "
                                                     "combinazione sismica SLV (sezione 5)."
                                                   : "NTC 2018, Approccio 1 (combinazioni A1+M1+R1 e A2+M2+R1).")
                                 : "\"none\": ogni coefficiente vale 1 e anche quei valori sono caratteristici."));
    html += "</p>\n";
    return html;
}

// Puts section 4 together from the basis down to the pressures. The case's records may be null:
// they are only handed on to designSoils, which can do without them when combination 1 has
// coefficients of its own.
std::string checksSection(const DesignOutcome& design, const CaseRecords* caseRecords) {
    std::string html = "<h2>4. Verifiche</h2>\n";
    appendBasis(html, design);
    appendCombinations(html, design);
    // May add nothing: designSoils returns an empty string when the two combinations cannot be set
    // side by side.
    html += designSoils(design, caseRecords);
    html += "<h3>Verifiche del " + escapeHtml(designedPileName(design.inputs.pile)) + "</h3>\n";
    appendCheckTable(html, "design-checks", checkRows(design));
    html += "<p class=\"note\">";
    appendEscaped(html,
                  "Esiti: OK, NON OK, non verificato (con ciò che manca), calcolato (un valore senza limite). "
                  "Utilizzo: effetto di progetto diviso per la resistenza di progetto.");
    html += "</p>\n";
    html += limitsBox(design.seismic.has_value());
    // Combinations that were not analysed are passed as well; they get their heading and the
    // reason in place of a table.
    for (const CombinationValues& c : design.combinations) appendPressures(html, c);
    return html;
}

}  // namespace palancola
