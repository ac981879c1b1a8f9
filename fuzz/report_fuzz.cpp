// The outputs of a whole run on arbitrary answers: the dialogue reads the
// bytes as its standard input, the analysis runs on whatever they are, and
// the diagrams CSV and the report are made from the results. Under the
// sanitizers every conversion of the drawings is checked; the outputs are
// checked for their shape: 1001 rows of 13 cells, and drawings that hold
// no NaN or infinity however the values came out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "analysis/analysis.h"
#include "dialogue/data_entry.h"
#include "text/field_reader.h"
#include "csv/diagrams.h"
#include "fuzz/transcript_console.h"
#include "report/report.h"

using namespace palancola;

static void check(bool condition) {
    if (!condition) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadPosition stream(std::string(reinterpret_cast<const char*>(data), size));
    TranscriptConsole console(stream);
    ProblemData problem;
    SoilProfile profile;
    enterData(console, problem, profile);
    const auto results = std::make_unique<AnalysisResults>(analyse(problem, profile));

    const std::string csv = diagramsCsv(*results);
    std::size_t lines = 0, commas = 0;
    for (const char c : csv) {
        if (c == ',') ++commas;
        if (c != '\n') continue;
        check(commas == 12);
        commas = 0;
        ++lines;
    }
    check(lines == 1 + NODE_COUNT && csv.back() == '\n');

    ReportHeader header;
    header.project.assign(reinterpret_cast<const char*>(data), size < 40 ? size : 40);
    const std::string html = renderReport(header, problem, profile, *results);
    check(html.size() > 7 && html.compare(html.size() - 8, 8, "</html>\n") == 0);
    const std::size_t svg = html.find("<svg");
    if (svg != std::string::npos) {
        const std::string drawings = html.substr(svg, html.find("</svg>", svg) - svg);
        check(drawings.find("nan") == std::string::npos && drawings.find("inf") == std::string::npos);
    } else {
        check(html.find("class=\"no-drawing\"") != std::string::npos);
    }
    return 0;
}
