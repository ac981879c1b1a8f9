// The outputs of a whole run on arbitrary answers: the dialogue reads the
// bytes as its standard input, the analysis runs on whatever they are, and
// the diagrams CSV and the report are made from the results. Under the
// sanitizers every conversion of the drawings is checked; the outputs are
// checked for their shape: 1001 rows of 13 cells, and drawings that hold
// no NaN or infinity however the values came out. Then the same with a
// design checked on every pile: its rows, its marks, the pressures of each
// side in four more cells.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "analysis/analysis.h"
#include "analysis/side_pressures.h"
#include "csv/diagrams.h"
#include "design/design.h"
#include "dialogue/data_entry.h"
#include "fuzz/transcript_console.h"
#include "report/report.h"
#include "text/field_reader.h"

using namespace palancola;

static void check(bool condition) {
    if (!condition) std::abort();
}

// Every row of the diagrams has its cells.
static void checkCsv(const std::string& csv, std::size_t commasPerRow) {
    std::size_t lines = 0, commas = 0;
    for (const char c : csv) {
        if (c == ',') ++commas;
        if (c != '\n') continue;
        check(commas == commasPerRow);
        commas = 0;
        ++lines;
    }
    check(lines == 1 + NODE_COUNT && csv.back() == '\n');
}

// The page is whole, and its drawings hold no number that is not finite.
static void checkReport(const std::string& html) {
    check(html.size() > 7 && html.compare(html.size() - 8, 8, "</html>\n") == 0);
    const std::size_t svg = html.find("<svg");
    if (svg != std::string::npos) {
        const std::string drawings = html.substr(svg, html.find("</svg>", svg) - svg);
        check(drawings.find("nan") == std::string::npos && drawings.find("inf") == std::string::npos);
    } else {
        check(html.find("class=\"no-drawing\"") != std::string::npos);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadPosition stream(std::string(reinterpret_cast<const char*>(data), size));
    TranscriptConsole console(stream);
    ProblemData problem;
    SoilProfile profile;
    enterData(console, problem, profile);
    const auto results = std::make_unique<AnalysisResults>(analyse(problem, profile));

    checkCsv(diagramsCsv(*results), 12);

    ReportHeader header;
    header.project.assign(reinterpret_cast<const char*>(data), size < 40 ? size : 40);
    checkReport(renderReport(header, problem, profile, *results));

    DesignInputs inputs;
    inputs.approach = size % 2 == 0 ? DesignApproach::none : DesignApproach::ntc2018;
    inputs.pile = static_cast<int>(size % 4);
    inputs.anchorInclination_deg = 10;
    inputs.anchorResistance_kN = 200;
    inputs.yieldStrength_MPa = 355;
    inputs.sectionModulus_cm3 = 1000;
    inputs.shearArea_cm2 = 50;
    inputs.stiffness_kNm2 = 50000;
    const DesignOutcome design = designWall(inputs, {problem, profile, *results});
    checkReport(renderReport(header, problem, profile, *results, &design));
    const auto sides = std::make_unique<SidePressures>(sidePressures(problem, profile));
    checkCsv(diagramsCsv(*results, sides.get()), 16);
    return 0;
}
