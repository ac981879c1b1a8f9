// The report page: its style, the header with the fields a checker signs,
// the data and the basis of the calculation; then the results; then the
// drawings, each part on a sheet of its own.
#include "report/report.h"

#include "report/html.h"
#include "report/parts.h"

namespace palancola {

// On screen, each part is a sheet of A4 paper; in print, each sheet starts
// a page and the page margins take the place of the sheet's.
extern const char REPORT_STYLE[] = R"(
@page { size: A4; margin: 12mm; }
* { box-sizing: border-box; }
html { background: #e6e6e6; -webkit-print-color-adjust: exact; print-color-adjust: exact; }
body { margin: 0; color: #111; font: 8.5pt/1.3 "DejaVu Sans", "Liberation Sans", Arial, sans-serif; }
.sheet { background: #fff; width: 210mm; min-height: 297mm; margin: 8mm auto; padding: 12mm;
         box-shadow: 0 1px 5px rgba(0, 0, 0, 0.35); }
h1 { font-size: 16pt; margin: 0; }
h2 { font-size: 11.5pt; margin: 3.5mm 0 1.5mm; padding-bottom: 0.5mm; border-bottom: 0.4mm solid #333; }
h3 { font-size: 9.5pt; margin: 2.5mm 0 1mm; }
p { margin: 1mm 0; }
.subtitle { font-size: 10.5pt; margin-bottom: 3mm; }
.note { font-size: 7.5pt; color: #333; }
table { border-collapse: collapse; break-inside: avoid; }
th, td { border: 0.25mm solid #999; padding: 0.3mm 1.5mm; vertical-align: top; }
#case-soils td, #design-soils td { overflow-wrap: anywhere; }
thead th { background: #eee; text-align: center; vertical-align: bottom; font-weight: 600; }
tbody th { background: #f6f6f6; text-align: left; font-weight: normal; }
td.number { text-align: right; font-variant-numeric: tabular-nums; }
td.value { text-align: right; font-family: "DejaVu Sans Mono", "Liberation Mono", monospace; white-space: pre; }
td.missing { text-align: center; }
td.unit { color: #444; }
td.none { text-align: center; font-style: italic; }
th.derived { font-style: italic; }
td.empty { border: none; }
table.data { width: 100%; }
table.data td.unit { width: 9mm; }
header { overflow-wrap: anywhere; }
table.signatures { width: 100%; margin: 2mm 0; }
table.signatures th { width: 28mm; background: #f6f6f6; font-weight: 600; }
table.signatures td { height: 7mm; vertical-align: bottom; }
table.signatures td.signature { width: 45mm; }
table.layers { width: 100%; font-size: 8.5pt; }
table.results { width: 100%; }
table.results th.pile { width: 17%; white-space: nowrap; }
table.results tbody th { white-space: nowrap; }
.run { font-size: 8.5pt; }
figure { margin: 0; }
svg.drawings { display: block; width: 100%; height: auto; }
figcaption { font-size: 8pt; color: #333; margin-top: 1mm; }
.warning { font-weight: 600; color: #8a1c1c; }
td.name { text-align: left; }
.no-drawing { font-size: 11pt; margin: 10mm 0; padding: 4mm; border: 0.3mm solid #999; }
svg text { font-family: "DejaVu Sans", "Liberation Sans", Arial, sans-serif; fill: #111; }
svg .title { font-size: 15px; font-weight: bold; }
svg .subtitle { font-size: 12.5px; fill: #333; }
svg .tick { font-size: 12px; fill: #333; }
svg .axis-title { font-size: 14px; }
svg .legend { font-size: 13px; }
svg .missing { font-size: 13px; fill: #666; }
svg .layer { font-size: 13px; font-weight: bold; fill: #5a4520; }
svg .toe { font-size: 12px; font-weight: bold; }
svg .extreme-value { font-size: 12px; font-weight: bold; }
svg .grid { stroke: #dadada; stroke-width: 1; }
svg .zero { stroke: #777; stroke-width: 1.2; }
svg .frame { fill: none; stroke: #444; stroke-width: 1.2; }
svg .anchor { stroke: #000; stroke-width: 1; stroke-dasharray: 6 4; }
svg .water { fill: #1b6fc2; fill-opacity: 0.22; }
svg .water-table { stroke: #1b6fc2; stroke-width: 1.5; }
svg .water-mark { fill: #1b6fc2; }
svg .layer-edge { stroke: #8a6d3b; stroke-width: 1; }
svg .wall { stroke: #333; stroke-width: 6; }
svg .wall.unsolved { stroke: #999; stroke-dasharray: 8 6; }
svg .tie { stroke: #000; stroke-width: 2; }
svg .tie-head { fill: #000; }
svg .extreme { stroke: #fff; stroke-width: 1.2; }
@media print {
  html { background: none; }
  .sheet { width: auto; min-height: 0; margin: 0; padding: 0; box-shadow: none; break-after: page; }
  .sheet:last-child { break-after: auto; }
  svg.drawings { max-height: 228mm; }
}
)";

// The design's checks and its marks in the drawings, only in a report that
// has them.
static const char DESIGN_STYLE[] = R"(table.checks { width: 100%; font-size: 7.5pt; }
table.checks tbody th { width: 18%; }
td.status.ok b { color: #1d6b2a; }
td.status.not-ok b { color: #b3261e; }
svg .floor { stroke: #5a4520; stroke-width: 2; stroke-dasharray: 7 3; }
svg .zero-point { stroke: #b3261e; stroke-width: 1.2; stroke-dasharray: 2 3; }
svg .design-toe { stroke: #1f4e9c; stroke-width: 6; stroke-dasharray: 5 3; }
svg .design-mark { font-size: 12px; font-weight: bold; fill: #1f4e9c; }
svg .overdug-floor { stroke: #5a4520; stroke-width: 1.2; stroke-dasharray: 2 3; }
tr, div.keep, aside.limits { break-inside: avoid; }
tr.interpolated th, tr.interpolated td { font-style: italic; background: #f3f3f3; }
aside.limits { border: 0.5mm solid #555; background: #f6f6f6; padding: 1mm 3mm; margin: 2mm 0; }
aside.limits h3 { margin-top: 0.5mm; }
aside.limits ul { margin: 0.5mm 0; padding-left: 5mm; }
)";

// A field to sign: the text given, or an empty cell to fill in by hand.
static void appendSignatureRow(std::string& html, const char* label, const std::string& text, bool signature) {
    // Label and text are both escaped here, so callers pass plain text, and a name with an
    // ampersand or an angle bracket stays a name instead of becoming markup.
    html += "<tr><th>";
    appendEscaped(html, label);
    html += "</th><td>";
    appendEscaped(html, text);
    html += "</td>";
    // This pair brings the row from two cells to four, the width that the project row of
    // headerPart is laid out for.
    if (signature) html += "<th>Firma</th><td class=\"signature\"></td>";
    html += "</tr>\n";
}

// Writes the title, the fields to sign, one sentence on how the run was made, and the download
// link. The sentence grows from pieces that carry their own spaces and full stops, so a piece that
// is left out must take its spacing with it.
static std::string headerPart(const ReportHeader& header) {
    std::string html = "<header>\n<h1>Palancola su terreno stratificato</h1>\n<p class=\"subtitle\">";
    appendEscaped(html,
                  "Modello Blum: paratia con una fila di ancoraggi, appoggio fisso al piede. Relazione di calcolo.");
    html += "</p>\n<table class=\"signatures\">\n";
    // One heading cell and a cell that spans three make four columns, as in the signature rows
    // below: heading, name, "Firma" and the blank to sign.
    html += "<tr><th>Progetto</th><td colspan=\"3\">";
    appendEscaped(html, header.project);
    html += "</td></tr>\n";
    appendSignatureRow(html, "Calcolato da", header.author, true);
    appendSignatureRow(html, "Verificato da", header.checker, true);
    html += "</table>\n<p class=\"run\">";
    appendEscaped(html, "Calcolo eseguito con " + header.program);
    // The space and the "il" come together with the time, so an empty runTime leaves the program's
    // name followed directly by the full stop.
    if (!header.runTime.empty()) appendEscaped(html, " il " + header.runTime);
    appendEscaped(html, ". ");
    // Only file and caseFile use header.inputFile, and they differ only in the words before the
    // path. InputSource::other, which is the default of ReportHeader, adds nothing, so the
    // paragraph then ends after the program and the time.
    switch (header.source) {
    case InputSource::file:
    case InputSource::caseFile:
        appendEscaped(html,
                      header.source == InputSource::file ? "Dati letti dal file " : "Dati letti dal file di caso ");
        html += "<code>";
        appendEscaped(html, header.inputFile);
        html += "</code>.";
        break;
    case InputSource::terminal: appendEscaped(html, "Dati inseriti al terminale."); break;
    case InputSource::pipe: appendEscaped(html, "Dati letti da una pipe."); break;
    case InputSource::other: break;
    }
    html += "</p>\n";
    // No test is needed here: inputDownload returns an empty string when there are no bytes, and
    // the header closes without the link.
    html += inputDownload(header.inputName, header.inputBytes, header.rerunCommand);
    html += "</header>\n";
    return html;
}

// Assembles the page from top to bottom in one string. The parts return the content of a sheet,
// while the section elements are opened and closed here: the text between two parts closes one
// sheet and opens the next. A part added in between must keep that pairing, or the sheets nest and
// the page breaks in print go wrong.
std::string renderReport(const ReportHeader& header, const ProblemData& problem, const SoilProfile& profile,
                         const AnalysisResults& results, const DesignOutcome* design) {
    std::string html;
    html.reserve(1 << 18);  // a page with its drawing and a design's sheets, written once
    html += "<!DOCTYPE html>\n<html lang=\"it\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
    appendEscaped(html, header.project.empty() ? "Palancola: relazione di calcolo"
                                               : "Palancola: relazione di calcolo, " + header.project);
    html += "</title>\n<style>";
    html += REPORT_STYLE;
    // Follows REPORT_STYLE in the same element, so where two rules of equal weight meet, the
    // design's rule wins by coming later.
    if (design) html += DESIGN_STYLE;
    html += "</style>\n";
    // A style element of its own, after the first. Its @page rule only adds the margin boxes, so
    // the paper size and the margin set by REPORT_STYLE stay in force.
    html += pageStyle(header.project, header.runTime, header.program);
    html += "\n</head>\n<body>\n<section class=\"sheet\">\n";
    html += headerPart(header);
    // Both pointers are tested because caseSection takes references. Without a case, as in a
    // dialogue run, the header shares the first sheet with the data and the basis.
    if (header.caseFile != nullptr && header.caseRecords != nullptr) {
        html += caseSection(*header.caseFile, *header.caseRecords);
        // The case takes a sheet of its own: the case, the data and the
        // basis pass one page on most walls, and the next page would hold
        // only the end of the basis.
        html += "</section>\n<section class=\"sheet\">\n";
    }
    html += inputSection(problem, profile, results);
    html += basisBlock(results);
    // design is null when the run has no design, so each use that dereferences it in this function
    // stands behind such a test.
    if (design) html += designBasisNote(*design);
    html += "</section>\n<section class=\"sheet\">\n";
    // The braces fill a RunWarnings by position: answers, unusual values, case file, trials. It
    // holds references to the header's vectors, which is enough because header outlives the call
    // and the temporary lasts until the statement ends.
    html += resultSection(problem, profile, results,
                          {header.answerWarnings, header.unusualValues, header.caseFile, header.trials});
    html += "</section>\n<section class=\"sheet\">\n";
    // The pointer is passed on as it is, null included: without a design the drawings simply have
    // no design marks.
    html += drawingSection(problem, profile, results, design);
    // The separator stands inside the condition together with its content. Outside it, a run
    // without a design would print a blank sheet.
    if (design) {
        html += "</section>\n<section class=\"sheet\">\n";
        html += checksSection(*design, header.caseRecords);
    }
    // seismicSection dereferences design->seismic at once, so this test is what makes the call
    // possible, not just a matter of layout.
    if (design && design->seismic) {
        html += "</section>\n<section class=\"sheet\">\n";
        html += seismicSection(*design, results, header.caseFile, header.caseRecords);
    }
    // Closes whichever sheet was opened last; the optional parts above leave theirs open for this
    // line.
    html += "</section>\n</body>\n</html>\n";
    return html;
}

}  // namespace palancola
