// What every printed page carries in its margin: the project and the date
// at the left, the program and its version in the middle, "pagina n di N"
// at the right (the page margin boxes of CSS, which Chromium prints); and
// the style of the parts that state what the numbers are.
#include "report/html.h"
#include "report/parts.h"

namespace palancola {

static const char PARTS_STYLE[] = R"(
h3 { break-after: avoid; }
aside.warnings { border: 0.5mm solid #b3261e; background: #fdf1ef; padding: 1mm 3mm; margin: 2mm 0;
                 break-inside: avoid; }
aside.warnings h3 { margin-top: 0.5mm; color: #b3261e; }
aside.warnings ul, ul.basis { margin: 0.5mm 0; padding-left: 5mm; }
ul.basis { font-size: 8pt; }
td.inherited::after { content: "*"; }
td.inherited { color: #555; }
svg .leader { stroke: #555; stroke-width: 0.8; }
svg .extreme-value.halo { paint-order: stroke; stroke: #fff; stroke-width: 4px; stroke-linejoin: round; }
)";

std::string marginStyle(const std::string& left, const std::string& program) {
    std::string css = "@page {\n  @bottom-left { content: ";
    appendCssString(css, left);
    css += "; font: 7pt sans-serif; color: #444; }\n  @bottom-center { content: ";
    appendCssString(css, program);
    css +=
        "; font: 7pt sans-serif; color: #444; }\n"
        "  @bottom-right { content: \"pagina \" counter(page) \" di \" counter(pages); font: 7pt sans-serif; "
        "color: #444; }\n}\n";
    return css;
}

std::string pageStyle(const std::string& project, const std::string& runTime, const std::string& program) {
    std::string css = "<style>";
    css += PARTS_STYLE;
    std::string left = project.empty() ? "Palancola: relazione di calcolo" : project;
    if (runTime.size() >= 10) left += " · " + runTime.substr(0, 10);  // the date
    css += marginStyle(left, program);
    css += "</style>";
    return css;
}

}  // namespace palancola
