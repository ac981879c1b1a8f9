/*
 * Writes the page of a study as one HTML string, from rows already read in full. renderStudyReport
 * asks studyCurves once and the answer steers the rest: with curves, each output goes to
 * curvesFigure; without, distributionOf reduces each output to its sorted values, which feed both
 * a row of the percentile table and distributionFigure. The small helpers differ in what they
 * return: code, basisText, keysText and drawingText give finished HTML, share gives plain text
 * still to be escaped. The basis of design comes from the header or, where that holds none, from
 * what the rows showed.
 */
#include "report/study_report.h"

#include "report/html.h"
#include "report/parts.h"
#include "report/study_charts.h"
#include "text/decimal_text.h"

namespace palancola {

// The charts two side by side on a sheet, none split between pages.
static const char STUDY_STYLE[] = R"(
table.study { width: 100%; margin: 2mm 0; }
table.study tbody th { width: 34mm; }
table.percentiles { width: 100%; margin: 2mm 0; }
.study-charts { display: grid; grid-template-columns: 1fr 1fr; gap: 3mm 4mm; margin-top: 2mm; }
figure.study-chart { break-inside: avoid; }
svg.study { display: block; width: 100%; height: auto; }
svg .not-ok { fill: #b3261e; fill-opacity: 0.12; }
svg .limit { stroke: #b3261e; stroke-width: 1.5; stroke-dasharray: 6 3; }
svg .limit-label { font-size: 11px; fill: #b3261e; }
svg .bar { fill: #9db8e2; stroke: #1f4e9c; stroke-width: 0.8; }
svg .percentile { stroke: #111; stroke-width: 1.2; stroke-dasharray: 4 3; }
svg .percentile-label { font-size: 11px; font-weight: bold; }
)";

// Multiplies as doubles, since a division of longs would drop the fraction: 3 of 40 passes 7.5 on
// to decimalText. A whole of 0, as when every row has an error, gives 0 instead of dividing by
// zero.
static std::string share(long part, long whole) {
    return decimalText(whole > 0 ? 100.0 * double(part) / double(whole) : 0.0, 1) + " %";
}

// The label is plain text and is escaped here; the cell goes in as it stands, so the caller must
// have escaped it. That is what lets a cell hold tags such as <code> and <br>.
static void appendRow(std::string& html, const char* label, const std::string& cell) {
    html += "<tr><th>";
    appendEscaped(html, label);
    html += "</th><td>";
    html += cell;
    html += "</td></tr>\n";
}

// Takes plain text and returns HTML, so the result must not go through escapeHtml again.
static std::string code(const std::string& text) { return "<code>" + escapeHtml(text) + "</code>"; }

// What the values drawn are: characteristic or design, and on which basis.
static std::string valueKind(const StudyPageHeader& header, const StudyRows& rows, const StudyOutput& output) {
    // Rows without the design's columns hold the optimized pile's results, so the basis has no
    // bearing on them.
    if (!rows.design()) return "valori caratteristici dell'analisi, per metro di paratia";
    // A basis given in the header wins; without one, a governing combination met in the rows
    // stands for NTC 2018. basisText applies the same test, and the two must agree or the captions
    // would contradict the header table.
    const bool ntc = header.basis ? *header.basis == DesignApproach::ntc2018 : rows.designBasisSeen();
    if (output.column.utilisation)
        return ntc ? "effetto di progetto / resistenza di progetto (NTC 2018)"
                   : "effetto / resistenza, ogni coefficiente 1 (approach = \"none\")";
    return ntc ? "valori di progetto (NTC 2018, la combinazione che governa)"
               : "valori caratteristici: nessuna base di progetto (approach = \"none\")";
}

static std::string basisText(const StudyPageHeader& header, const StudyRows& rows) {
    // This test comes first because without the design's columns the rows carry no check at all,
    // whatever basis the header names.
    if (!rows.design()) return escapeHtml("nessuna: le righe non hanno le colonne del progetto");
    const bool ntc = header.basis ? *header.basis == DesignApproach::ntc2018 : rows.designBasisSeen();
    std::string text = escapeHtml(ntc ? "NTC 2018, approccio 1: combinazioni 1 (A1+M1+R1) e 2 (A2+M2+R1)"
                                      : "nessuna base (approach = \"none\"): ogni coefficiente 1, valori "
                                        "caratteristici");
    // The design file is named before the base case: a study with both shows the file. With
    // neither, the text ends after the basis.
    if (!header.designFile.empty())
        text += escapeHtml("; tabella [design] del file ") + code(header.designFile);
    else if (header.baseCase != nullptr)
        text += escapeHtml("; tabella [design] del caso base");
    return text;
}

static std::string keysText(const StudyRows& rows) {
    if (rows.keys().empty()) return escapeHtml("nessuna: ogni riga è un caso intero");
    std::string text;
    // One line of the cell for each key, in the order of the header's columns; the break goes
    // before every key but the first.
    for (const StudyKey& key : rows.keys()) {
        if (!text.empty()) text += "<br>";
        text += code(key.name) + ": ";
        // A key without a number still has its starting range, low at plus infinity and high at
        // minus infinity, which must not reach the page.
        if (key.numbers == 0) {
            text += escapeHtml("nessun valore numerico");
            continue;
        }
        // The count is of cells that hold a number, not of distinct values: a sweep of 3 by 4
        // values gives 12 for both keys.
        text += escapeHtml("da " + keyValueText(key.low) + " a " + keyValueText(key.high) + " (" +
                           std::to_string(key.numbers) + (key.numbers == 1 ? " valore)" : " valori)"));
    }
    return text;
}

static std::string drawingText(const StudyRows& rows, const std::vector<StudyCurve>& curves) {
    // One curve can also come from two keys, when the second has a single value; only the first
    // key is named then.
    if (curves.size() == 1) return escapeHtml("ogni grandezza contro ") + code(rows.keys()[0].name);
    if (!curves.empty())
        return escapeHtml("ogni grandezza contro ") + code(rows.keys()[0].name) +
               escapeHtml(", una curva per ciascun valore di ") + code(rows.keys()[1].name);
    // Reached only when studyCurves gave nothing. The key count is tested first, as there, so the
    // last text is for one or two keys whose values could not be drawn as curves. The limits are
    // taken from the constants, so the text follows a change of them.
    std::string why = rows.keys().empty()      ? "ogni riga un caso del dialogo"
                      : rows.keys().size() > 2 ? "più di due chiavi variate"
                                               : "valori che non procedono in un verso lungo le righe, o più di " +
                                                     std::to_string(MAX_STUDY_CURVES) + " curve o di " +
                                                     std::to_string(MAX_CURVE_POINTS) + " punti per curva";
    return escapeHtml("distribuzioni sui casi (" + why + "): istogramma, frazione cumulata, 5 %, 50 % e 95 %");
}

static std::string headerPart(const StudyPageHeader& header, const StudyRows& rows,
                              const std::vector<StudyCurve>& curves) {
    std::string html = "<header>\n<h1>Palancola su terreno stratificato</h1>\n<p class=\"subtitle\">";
    appendEscaped(html, "Modello Blum: paratia con una fila di ancoraggi, appoggio fisso al piede. Studio di " +
                            std::to_string(rows.cases()) + (rows.cases() == 1 ? " caso." : " casi."));
    html += "</p>\n<p class=\"run\">";
    appendEscaped(html, "Calcolo eseguito con " + header.program);
    if (!header.runTime.empty()) appendEscaped(html, " il " + header.runTime);
    appendEscaped(html, ".");
    html += "</p>\n<table class=\"study\" id=\"study-summary\">\n<tbody>\n";
    // The base case is only borrowed through the pointer, so it must outlive the call.
    if (header.baseCase != nullptr) {
        std::string base = escapeHtml("file di caso ") + code(header.baseCase->path);
        if (!header.baseCase->title.empty()) base += escapeHtml(": " + header.baseCase->title);
        appendRow(html, "Caso base", base);
    } else {
        appendRow(html, "Caso base", escapeHtml("nessuno: ogni riga porta le risposte del dialogo"));
    }
    appendRow(html, "File dei casi", header.casesFile.empty() ? escapeHtml("standard input") : code(header.casesFile));
    appendRow(html, "Chiavi variate", keysText(rows));
    appendRow(html, "Casi", std::to_string(rows.cases()));
    appendRow(html, "Righe con errore", std::to_string(rows.errorRows()));
    appendRow(html, "Casi con avvisi", std::to_string(rows.warnedRows()));
    appendRow(html, "Verifiche", basisText(header, rows));
    if (rows.design()) {
        // A row counts once however many of its checks are NON OK. Rows with an error add nothing,
        // as their mask is 0, so the count never exceeds the good cases it is divided by.
        long notOk = 0;
        for (std::size_t row = 0; row < rows.cases(); ++row)
            if (rows.notOk(row) != 0) ++notOk;
        const long good = static_cast<long>(rows.cases()) - rows.errorRows();
        appendRow(html, "Casi NON OK",
                  escapeHtml(std::to_string(notOk) + " dei " + std::to_string(good) + " casi senza errore (" +
                             share(notOk, good) + "), in almeno una verifica; " + std::to_string(rows.uncheckedRows()) +
                             " con almeno una verifica non fatta (\"non verificato\")"));
    }
    // Built from the same curves that renderStudyReport draws from, so the stated drawing matches
    // the figures below.
    appendRow(html, "Disegno", drawingText(rows, curves));
    html += "</tbody>\n</table>\n<p class=\"note\">";
    appendEscaped(html,
                  "Le righe come lo studio le ha scritte (il CSV dei risultati). Un caso con avvisi ne ha il codice "
                  "nella colonna warnings; una riga con errore non ha valori. Dai grafici sono esclusi, e contati "
                  "sotto ciascuno, i valori che non sono un progetto (NAN, palo senza soluzione nel profilo) e "
                  "quelli non verificati. In rosso chiaro: la parte NON OK, oltre il limite 1 di un utilizzo e, "
                  "nelle curve di una chiave sola, i tratti della chiave in cui il caso è NON OK in almeno una "
                  "verifica.");
    html += "</p>\n</header>\n";
    return html;
}

// The percentiles of every output, before their charts.
static std::string percentileTable(const std::string& rowsHtml, bool design) {
    std::string html = "<table class=\"percentiles\" id=\"study-percentiles\">\n<thead><tr>";
    // These titles and the cells of percentileRow must keep the same number and order, including
    // the last column that both add only for a design.
    for (const char* title : {"Grandezza", "Casi nel grafico", "5 %", "50 %", "95 %"}) {
        html += "<th>";
        appendEscaped(html, title);
        html += "</th>";
    }
    if (design) html += "<th>NON OK</th>";
    html += "</tr></thead>\n<tbody>\n" + rowsHtml + "</tbody>\n</table>\n";
    return html;
}

static std::string percentileRow(const StudyOutput& output, const Distribution& d, bool design) {
    std::string html = "<tr><th>";
    // An output without a unit, as the utilisations are, shows its title alone rather than with
    // empty brackets.
    appendEscaped(html, output.column.unit[0] == '\0'
                            ? output.column.title
                            : std::string(output.column.title) + " (" + output.column.unit + ")");
    // The values drawn, which can be fewer than the good cases: those left out are not in the
    // sorted vector.
    html += "</th><td class=\"number\">" + std::to_string(d.ascending.size()) + "</td>";
    for (const double p : {0.05, 0.50, 0.95}) {
        html += "<td class=\"number\">";
        // The test for an empty vector must stay: nearestRank needs at least one value to index.
        appendEscaped(html, d.ascending.empty() ? "–" : outputText(output, nearestRank(d.ascending, p)));
        html += "</td>";
    }
    if (design) {
        html += "<td class=\"number\">";
        // The share is of the good cases, not of the values drawn: 2 NON OK among 50 good cases is
        // 4 %, even if only 40 values are in the chart.
        appendEscaped(html,
                      output.column.check == 0 ? "–" : std::to_string(d.notOk) + " (" + share(d.notOk, d.good) + ")");
        html += "</td>";
    }
    html += "</tr>\n";
    return html;
}

std::string renderStudyReport(const StudyPageHeader& header, const StudyRows& rows) {
    // Computed once and handed on, so that the header, the heading and the choice of figures rest
    // on one answer.
    const std::vector<StudyCurve> curves = studyCurves(rows);
    std::string html = "<!DOCTYPE html>\n<html lang=\"it\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
    appendEscaped(html, "Palancola: studio di " + std::to_string(rows.cases()) + " casi");
    html += "</title>\n<style>";
    html += REPORT_STYLE;
    html += STUDY_STYLE;
    std::string left = "Palancola: studio";
    // A run time shorter than 10 characters cannot hold the date and is left off the margin;
    // substr then keeps just the first 10.
    if (header.runTime.size() >= 10) left += " · " + header.runTime.substr(0, 10);  // the date
    // Has to come before the closing style tag, since it adds to the same style sheet.
    html += marginStyle(left, header.program);
    html += "</style>\n</head>\n<body>\n<section class=\"sheet\">\n";
    html += headerPart(header, rows, curves);
    html += "<h2>";
    appendEscaped(html, curves.empty() ? "Distribuzioni sui casi" : "Curve dello studio");
    html += "</h2>\n";
    // Collected apart because the loop makes a table row and a chart together, while the page puts
    // the whole table before the first chart.
    std::string charts, table;
    for (const StudyOutput& output : rows.outputs()) {
        const std::string kind = valueKind(header, rows, output);
        // With curves no distribution is computed and the table stays empty, which is why it is
        // written further down only when there are none.
        if (!curves.empty()) {
            charts += curvesFigure(rows, output, curves, kind);
            continue;
        }
        const Distribution distribution = distributionOf(rows, output);
        table += percentileRow(output, distribution, rows.design());
        charts += distributionFigure(rows, output, distribution, kind);
    }
    if (curves.empty()) html += percentileTable(table, rows.design());
    html += "<div class=\"study-charts\">\n" + charts + "</div>\n</section>\n</body>\n</html>\n";
    return html;
}

}  // namespace palancola
