// The design in the report: the basis it was checked on, the values of the
// combinations side by side, one row per check, and the pressures of each
// side at the depths a checker starts from.
#include <string>

#include "analysis/piles.h"
#include "report/html.h"
#include "report/parts.h"
#include "text/decimal_text.h"

namespace palancola {

static std::string optionalText(const std::optional<double>& value, int decimals, const char* unit = "") {
    if (!value) return "—";
    return decimalText(*value, decimals) + unit;
}

static void appendBasis(std::string& html, const DesignOutcome& design) {
    const DesignInputs& in = design.inputs;
    const bool ntc = in.approach == DesignApproach::ntc2018;
    html += "<h3>Base di progetto</h3>\n<p>";
    if (ntc)
        appendEscaped(html,
                      "NTC 2018, §6.5.3.1.2, Approccio 1: combinazione 1 (A1+M1+R1) con il terreno come inserito e gli "
                      "effetti delle azioni (momenti, tagli, forze di ancoraggio e al piede) per γG1; combinazione 2 "
                      "(A2+M2+R1) con tan φ′ e c′ divisi per γφ′ e γc′ e gli effetti per 1. Le verifiche strutturali "
                      "(ancoraggio, flessione, taglio) prendono la combinazione 1, l'infissione la combinazione 2; la "
                      "deformata è un valore caratteristico (SLE).");
    else
        appendEscaped(html,
                      "Nessun approccio di progetto (approach = \"none\"): ogni coefficiente vale 1 e ogni valore è "
                      "caratteristico. I risultati non sono valori di progetto secondo una norma.");
    html +=
        "</p>\n<table class=\"data\" id=\"design-basis\">\n<thead><tr><th>Chiave</th><th>Valore</th>"
        "<th>Significato</th></tr></thead>\n<tbody>\n";
    auto row = [&](const char* key, const std::string& value, const char* meaning) {
        html += "<tr>";
        appendCell(html, "th", nullptr, key);
        appendCell(html, "td", "number", value);
        appendCell(html, "td", nullptr, meaning);
        html += "</tr>\n";
    };
    row("approach", ntc ? "NTC2018" : "none", "base di progetto");
    row("gamma_G1", decimalText(ntc ? in.gammaG1 : 1.0, 2),
        "sugli effetti delle azioni, combinazione 1 (tab. 6.2.I, A1)");
    row("gamma_phi", decimalText(ntc ? in.gammaPhi : 1.0, 2), "su tan φ′, combinazione 2 (tab. 6.2.II, M2)");
    row("gamma_c", decimalText(ntc ? in.gammaC : 1.0, 2), "su c′, combinazione 2 (tab. 6.2.II, M2)");
    row("pile", PILES[in.pile].key, designedPileName(in.pile));
    row("excavation_depth",
        in.excavationDepth_m ? decimalText(*in.excavationDepth_m, 3) + " m" : "dedotto dagli strati", "fondo scavo H");
    row("embedment_rule", in.embedmentRule == EmbedmentRule::blum ? "blum" : "floor",
        "regola dell'infissione aggiuntiva");
    row("embedment_fraction", decimalText(in.embedmentFraction, 2), "frazione f");
    row("length_step", decimalText(in.lengthStep_m, 2) + " m", "passo della lunghezza di progetto");
    row("anchor_spacing", decimalText(in.anchorSpacing_m, 2) + " m", "interasse dei tiranti s");
    row("anchor_inclination", decimalText(in.anchorInclination_deg, 1) + "°", "inclinazione α sotto l'orizzontale");
    row("anchor_resistance", optionalText(in.anchorResistance_kN, 2, " kN"), "resistenza di progetto di un tirante");
    row("fy", optionalText(in.yieldStrength_MPa, 0, " MPa"), "tensione di snervamento dell'acciaio");
    row("gamma_M0", decimalText(in.gammaM0, 2), "sulla resistenza della sezione (EN 1993-5)");
    row("beta_B", decimalText(in.betaB, 2), "riduzione per le palancole a U (EN 1993-5)");
    row("W", optionalText(in.sectionModulus_cm3, 1, " cm³/m"), "modulo di resistenza");
    row("A_v", optionalText(in.shearArea_cm2, 1, " cm²/m"), "area resistente a taglio");
    row("EI", optionalText(in.stiffness_kNm2, 0, " kNm²/m"), "rigidezza flessionale");
    html += "</tbody>\n</table>\n";
}

static void appendCombinations(std::string& html, const DesignOutcome& design) {
    html += "<h3>Valori del " + escapeHtml(designedPileName(design.inputs.pile)) +
            " per combinazione</h3>\n<table class=\"results\" id=\"design-combinations\">\n<thead><tr><th></th>";
    for (const CombinationValues& c : design.combinations) appendCell(html, "th", "pile", c.name);
    html += "</tr></thead>\n<tbody>\n";
    auto row = [&](const char* label, auto value) {
        html += "<tr>";
        appendCell(html, "th", nullptr, label);
        for (const CombinationValues& c : design.combinations) {
            if (!c.missing.empty())
                appendCell(html, "td", "none", "non analizzata: " + c.missing);
            else
                appendCell(html, "td", "number", value(c));
        }
        html += "</tr>\n";
    };
    row("Coefficiente sugli effetti", [](const CombinationValues& c) { return decimalText(c.effectFactor, 2); });
    row("Coefficiente su tan φ′ e c′", [](const CombinationValues& c) { return decimalText(c.strengthFactor, 2); });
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

static void appendChecks(std::string& html, const DesignOutcome& design) {
    html +=
        "<table class=\"checks\" id=\"design-checks\">\n<thead><tr><th>Verifica</th><th>Formula</th>"
        "<th>Valori</th><th>Limite</th><th>Utilizzo</th><th>Esito</th></tr></thead>\n<tbody>\n";
    for (const CheckRow& row : design.rows) {
        html += "<tr>";
        appendCell(html, "th", nullptr, row.title);
        appendCell(html, "td", nullptr, row.formula);
        appendCell(html, "td", nullptr, row.values.empty() ? "—" : row.values);
        appendCell(html, "td", nullptr, row.limit.empty() ? "—" : row.limit);
        appendCell(html, "td", "number", row.utilisation ? decimalText(*row.utilisation, 3) : "—");
        const char* outcome = row.status == CheckStatus::ok      ? "status ok"
                              : row.status == CheckStatus::notOk ? "status not-ok"
                                                                 : "status";
        // The outcome in bold, then what is missing or to be weighed.
        html += "<td class=\"";
        html += outcome;
        html += "\"><b>";
        appendEscaped(html, statusText(row.status));
        html += "</b>";
        if (!row.note.empty()) appendEscaped(html, ": " + row.note);
        html += "</td>";
        html += "</tr>\n";
    }
    html += "</tbody>\n</table>\n";
}

static void appendPressures(std::string& html, const std::vector<PressureRow>& pressures) {
    html +=
        "<h3>Pressioni dei due lati</h3>\n<table class=\"layers\" id=\"design-pressures\">\n<thead>\n"
        "<tr><th rowspan=\"2\">Dove</th><th rowspan=\"2\">Nodo</th><th rowspan=\"2\">Profondità<br>(m)</th>"
        "<th colspan=\"2\">Lato sinistro (passivo)</th><th colspan=\"2\">Lato destro (attivo)</th>"
        "<th rowspan=\"2\">Netta<br>(kN/m²)</th></tr>\n"
        "<tr><th>terreno<br>(kN/m²)</th><th>acqua<br>(kN/m²)</th><th>terreno<br>(kN/m²)</th>"
        "<th>acqua<br>(kN/m²)</th></tr>\n</thead>\n<tbody>\n";
    if (pressures.empty()) html += "<tr><td colspan=\"8\" class=\"none\">Nessun nodo da mostrare.</td></tr>\n";
    for (const PressureRow& row : pressures) {
        html += "<tr>";
        appendCell(html, "th", nullptr, row.where);
        appendCell(html, "td", "number", std::to_string(row.node));
        appendCell(html, "td", "number", decimalText(row.depth_m, 3));
        for (const float value : {row.earthLeft, row.poreLeft, row.earthRight, row.poreRight, row.net})
            appendCell(html, "td", "number", decimalText(value, 3));
        html += "</tr>\n";
    }
    html += "</tbody>\n</table>\n<p class=\"note\">";
    appendEscaped(html,
                  "Valori caratteristici, con il terreno come inserito, ai nodi del calcolo (le stesse colonne "
                  "nel CSV dei diagrammi): a un confine tra strati l'ultimo nodo dello strato sopra e il primo "
                  "di quello sotto; alle falde, al fondo scavo e a z₀ il nodo più vicino. Netta = (terreno + "
                  "acqua) a destra − (terreno + acqua) a sinistra.");
    html += "</p>\n";
}

std::string designBasisNote(const DesignOutcome& design) {
    std::string html = "<p class=\"note\" id=\"design-basis-note\">";
    appendEscaped(html, std::string("I risultati e i diagrammi che seguono sono i valori caratteristici dell'analisi. "
                                    "Le verifiche di progetto sono nella sezione 4, con la base ") +
                            (design.inputs.approach == DesignApproach::ntc2018
                                 ? "NTC 2018, Approccio 1 (combinazioni A1+M1+R1 e A2+M2+R1)."
                                 : "\"none\": ogni coefficiente vale 1 e anche quei valori sono caratteristici."));
    html += "</p>\n";
    return html;
}

std::string checksSection(const DesignOutcome& design, const ProblemData& problem, const SoilProfile& profile,
                          const AnalysisResults& results) {
    std::string html = "<h2>4. Verifiche</h2>\n";
    appendBasis(html, design);
    appendCombinations(html, design);
    html += "<h3>Verifiche del " + escapeHtml(designedPileName(design.inputs.pile)) + "</h3>\n";
    appendChecks(html, design);
    html += "<p class=\"note\">";
    appendEscaped(html,
                  "Esiti: OK, NON OK, non verificato (con ciò che manca), calcolato (un valore senza limite). "
                  "Utilizzo: effetto di progetto diviso per la resistenza di progetto.");
    html += "</p>\n";
    for (const CombinationValues& c : design.combinations) appendPressures(html, pressureRows(c));
    return html;
}

}  // namespace palancola
