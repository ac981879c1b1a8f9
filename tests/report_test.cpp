// The report on records: texts escaped, round axis steps, and pages for the
// walls whose values are not all there (no profile, NaNs, infinities).
// How the page looks in a browser is the browser test's.
#include "report/report.h"
#include "analysis/analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "report/axis.h"
#include "report/html.h"
#include "tests/worked_example.h"

using namespace palancola;

namespace {

TEST(ReportHtml, EveryTextEscaped) {
    struct Case {
        const char* text;
        const char* html;
    } cases[] = {
        {"Banchina <nord> & \"sud\" d'Ischia", "Banchina &lt;nord&gt; &amp; &quot;sud&quot; d&#39;Ischia"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"Profondità, γ, ←", "Profondità, γ, ←"},  // UTF-8 as it is
        {"caff\xE8", "caff\xEF\xBF\xBD"},          // Latin-1 è: not UTF-8
        // An overlong form, a surrogate, a code point past U+10FFFF: each
        // byte replaced.
        {"\xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80",
         "\xEF\xBF\xBD\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD "
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a\tb\nc\rd\x1B"
         "e",
         "a\tb\nc\xEF\xBF\xBD"
         "d\xEF\xBF\xBD"
         "e"},
        {"\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // cut short
    };
    for (const Case& c : cases) EXPECT_EQ(escapeHtml(c.text), c.html) << c.text;
}

TEST(ReportAxis, RoundStepsOverTheValuesAndZero) {
    struct Case {
        double min, max;
        int ticks;
        double low, high, step;
    } cases[] = {
        {0, 15, 12, 0, 16, 2},  // 15 / 12 = 1.25 → 2, up to the tick below 15
        {0, 7.59, 12, 0, 8, 1},
        {-627.4, 10.2, 4, -800, 200, 200},
        {-494.3, 204.6, 4, -600, 400, 200},
        {3, 7, 4, 0, 8, 2},  // zero always inside
        {-0.004, -0.001, 4, -0.004, 0, 0.001},
        {0, 0, 4, -1, 1, 1},  // nothing but zero
        {-3.4e38, 3.4e38, 4, -4e38, 4e38, 2e38},
    };
    for (const Case& c : cases) {
        const Axis a = roundAxis(c.min, c.max, c.ticks);
        EXPECT_DOUBLE_EQ(a.step, c.step) << c.min << " " << c.max;
        EXPECT_DOUBLE_EQ(a.low, c.low) << c.min << " " << c.max;
        EXPECT_DOUBLE_EQ(a.high, c.high) << c.min << " " << c.max;
    }
    struct Label {
        double value, step;
        const char* text;
    } labels[] = {
        {0.30000000000000004, 0.1, "0.3"},
        {-1e-17, 0.1, "0"},
        {2.5, 0.5, "2.5"},
        {-200, 100, "-200"},
        {0.05, 0.05, "0.05"},
        {4e38, 2e38, "4e+38"},
        {0.0004, 0.0002, "0.0004"},
        {2e-5, 1e-5, "2e-05"},
    };
    for (const Label& l : labels) EXPECT_EQ(tickLabel(l.value, l.step), l.text) << l.value;
}

std::string render(const Wall& wall, const ReportHeader& header = {}) {
    const auto results = std::make_unique<AnalysisResults>(analyse(wall.data, wall.profile));
    return renderReport(header, wall.data, wall.profile, *results);
}

std::string between(const std::string& html, const std::string& from, const std::string& to) {
    const std::size_t start = html.find(from);
    if (start == std::string::npos) return "";
    const std::size_t end = html.find(to, start);
    return html.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(Report, HeaderFieldsEscapedAndBlankWhenNotGiven) {
    ReportHeader header;
    header.program = "palancola 1.0";
    header.runTime = "2026-11-01 14:03:22 +0100";
    header.source = InputSource::file;
    header.inputFile = "/tmp/<muro>.in";
    header.project = "Banchina <nord> & \"sud\"";
    header.checker = "Ing. Bianchi";
    const std::string html = render(workedExampleWall(), header);
    EXPECT_NE(html.find("<td colspan=\"3\">Banchina &lt;nord&gt; &amp; &quot;sud&quot;</td>"), std::string::npos);
    EXPECT_NE(html.find("<th>Calcolato da</th><td></td>"), std::string::npos);  // a line to sign by hand
    EXPECT_NE(html.find("<th>Verificato da</th><td>Ing. Bianchi</td>"), std::string::npos);
    EXPECT_NE(html.find("<code>/tmp/&lt;muro&gt;.in</code>"), std::string::npos);
    EXPECT_NE(html.find("palancola 1.0 il 2026-11-01 14:03:22 +0100"), std::string::npos);
    EXPECT_EQ(html.find("<muro>"), std::string::npos);
    EXPECT_EQ(html.find("<nord>"), std::string::npos);
}

// The margin of every printed page: the project and the day, the program,
// the page's number; the project's text stays a CSS string whatever it
// holds, so that it cannot end the style element.
TEST(Report, PageMarginsCarryProjectDayAndVersion) {
    ReportHeader header;
    header.program = "palancola 1.1";
    header.runTime = "2026-11-01 14:03:22 +0100";
    header.project = "Molo \"A\" \\ </style><script>alert(1)</script>\ncaff\xE8";
    const std::string html = render(workedExampleWall(), header);
    const std::string page = between(html, "@page {\n  @bottom-left", "</style>");
    EXPECT_NE(page.find("content: \"Molo \\22 A\\22  \\5C  \\3C /style\\3E \\3C script\\3E alert(1)"
                        "\\3C /script\\3E  caff\xEF\xBF\xBD · 2026-11-01\";"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("@bottom-center { content: \"palancola 1.1\";"), std::string::npos);
    EXPECT_NE(page.find("content: \"pagina \" counter(page) \" di \" counter(pages);"), std::string::npos);
    EXPECT_EQ(html.find("<script>"), std::string::npos);
}

// What the numbers are: the theoretical length, the basis, the running
// peak marked where it is another pile's (the worked example's 8.4 m and
// 7.8 m trials show the optimized pile's 39.902; the 7.2 m trial its own
// 49.023), the anchor node's depth; no box of warnings.
TEST(Report, SaysWhatItsNumbersAre) {
    const std::string html = render(workedExampleWall());
    const std::string blocks = between(html, "id=\"block-values\"", "</table>");
    EXPECT_NE(blocks.find("<th>Lunghezza teorica, appoggio fisso (m)</th>"), std::string::npos);
    EXPECT_NE(blocks.find("<tr><th>Momento massimo, picco corrente (kNm/m)</th><td class=\"value\">  39.902</td>"
                          "<td class=\"value inherited\">  39.902</td><td class=\"value inherited\">  39.902</td>"
                          "<td class=\"value\">  49.023</td></tr>"),
              std::string::npos)
        << blocks;
    const std::string basis = between(html, "id=\"basis\"", "</ul>");
    for (const char* text :
         {"Nessun coefficiente parziale", "caratteristici", "10 kN/m³", "1000 fette di altezza 0.015 m", "dT/dz = −p",
          "tende le fibre sul lato dello scavo", "positiva quando agisce verso lo scavo"})
        EXPECT_NE(basis.find(text), std::string::npos) << text;
    EXPECT_NE(html.find("<th class=\"derived\">Profondità del nodo dell&#39;ancoraggio</th>"
                        "<td class=\"number\">1.5</td>"),
              std::string::npos);
    EXPECT_EQ(html.find("class=\"warnings\""), std::string::npos);
}

// Whatever the values, the drawings hold only numbers: a NaN or an
// infinity is left out, and what is finite is still drawn.
TEST(Report, ValuesThatAreNotFiniteStayOutOfTheDrawings) {
    Wall deepAnchor = workedExampleWall();
    deepAnchor.data.anchorDepth = 40;
    Wall negativeKp = workedExampleWall();
    negativeKp.profile.layers[2].passiveCoefficient = -3.3f;
    struct Case {
        const char* name;
        Wall wall;
        int curves;
    } cases[] = {
        // A trial equal to the anchor depth: INF and -INF at its toe; one
        // longer than the profile and one not a number: no solution. Drawn:
        // the net pressure, the shear and the moment of the optimized pile
        // and of the first trial down to the node above its toe, the
        // elastic line.
        {"infinite toe values, no solution", workedExampleWall(1.5f, 20.0f, std::nanf("")), 1 + 2 + 2 + 1},
        // No optimized pile: the trials' curves without an anchor force.
        {"anchor below the profile", deepAnchor, 1 + 3 + 3},
        // The net pressure down to the first layer (the lone 0 of node 1000
        // lies below the drawing, which ends a little below the deepest
        // toe); the trials' diagrams down to the anchor.
        {"negative Kp: NaN net pressure", negativeKp, 1 + 3 + 3},
    };
    for (const Case& c : cases) {
        const std::string html = render(c.wall);
        const std::string svg = between(html, "<svg", "</svg>");
        ASSERT_FALSE(svg.empty()) << c.name;
        EXPECT_EQ(svg.find("nan"), std::string::npos) << c.name;
        EXPECT_EQ(svg.find("inf"), std::string::npos) << c.name;
        std::size_t polylines = 0;
        for (std::size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1))
            ++polylines;
        EXPECT_EQ(polylines, static_cast<std::size_t>(c.curves)) << c.name;
    }
    // The screens' words in the tables.
    const std::string html = render(workedExampleWall(1.5f, 20.0f, std::nanf("")));
    const std::string blocks = between(html, "id=\"block-values\"", "</table>");
    EXPECT_NE(blocks.find("<td class=\"value\">     INF</td>"), std::string::npos);
    EXPECT_NE(blocks.find("<td class=\"value\">    -INF</td>"), std::string::npos);
    EXPECT_NE(blocks.find("<td class=\"value\">     NAN</td>"), std::string::npos);
    const std::string extremes = between(html, "id=\"own-extremes\"", "</table>");
    EXPECT_NE(extremes.find("<td class=\"missing\">—</td>"), std::string::npos);
}

TEST(Report, NoProfileSaysSoInsteadOfDrawing) {
    Wall wall = workedExampleWall();
    wall.data.layerCount = 0;
    const std::string html = render(wall);
    EXPECT_EQ(html.find("<svg"), std::string::npos);
    EXPECT_NE(html.find("La profondità del profilo è 0.000 m"), std::string::npos);
    EXPECT_NE(html.find("Nessuno strato inserito."), std::string::npos);
}

}  // namespace
