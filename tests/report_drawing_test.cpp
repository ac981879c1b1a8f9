// What the report draws, read back from its SVG: the soil column (no soil
// on the passive side above the floor, the water below each table), the
// wall down to the optimized toe and on to the design toe, and the moment's
// extremes where the diagrams CSV has them. The depth scale is read from
// the drawing itself: the top of the wall at depth 0 and a layer edge at
// the bottom of its layer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "csv/diagrams.h"
#include "report/report.h"
#include "tests/designed_case.h"

using namespace palancola;

namespace {

// The quay wall of the examples under NTC 2018: water in front above the
// floor, a water table behind inside the second soil, an over-dig.
const char QUAY_WALL[] = R"(anchor_depth = 1.5
excavation_depth = 7.0
water_depth_behind = 2.5
water_depth_front = 3.0
trial_lengths = [13.0]

[[soil]]
name = "riporto"
bottom = 2.0
gamma = 17.0
gamma_sat = 19.0
c = 0.0
phi = 28.0

[[soil]]
name = "sabbia"
bottom = 10.0
gamma = 18.0
gamma_sat = 20.0
c = 0.0
phi = 32.0

[[soil]]
name = "argilla"
bottom = 24.0
gamma = 19.0
gamma_sat = 20.0
c = 5.0
phi = 24.0

[design]
approach = "NTC2018"
)";

// The elements of one panel of the drawings, as their tags.
std::vector<std::string> panel(const std::string& html, const std::string& id) {
    const std::size_t start = html.find("id=\"" + id + "\"");
    EXPECT_NE(start, std::string::npos) << id;
    const std::size_t end = html.find("</g>", start);
    std::vector<std::string> tags;
    const std::string part = html.substr(start, end - start);
    const std::regex tag("<(rect|line|circle|path|text)[^>]*>");
    for (auto it = std::sregex_iterator(part.begin(), part.end(), tag); it != std::sregex_iterator(); ++it)
        tags.push_back(it->str());
    return tags;
}

double attribute(const std::string& tag, const std::string& name) {
    const std::regex value(" " + name + "=\"([-0-9.]+)\"");
    std::smatch match;
    if (!std::regex_search(tag, match, value)) {
        ADD_FAILURE() << "no " << name << " in " << tag;
        return NAN;
    }
    return std::strtod(match[1].str().c_str(), nullptr);
}

bool has(const std::string& tag, const std::string& text) { return tag.find(text) != std::string::npos; }

// The depth of a y on the drawing, from the top of the wall (depth 0) and
// a layer edge (its layer's bottom).
struct DepthOfY {
    double top, perMetre;
    double depth(double y) const { return (y - top) / perMetre; }
    double y(double depth) const { return top + depth * perMetre; }
};

// The depth of the largest value of a column of the diagrams CSV.
double depthOfLargest(const std::string& csv, const std::string& column) {
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> names;
    std::stringstream header(line);
    for (std::string name; std::getline(header, name, ',');) names.push_back(name);
    std::size_t wanted = 0, depthColumn = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == column) wanted = i;
        if (names[i] == "depth_m") depthColumn = i;
    }
    double largest = -INFINITY, at = NAN;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
        if (cells.size() <= wanted || cells[wanted].empty()) continue;
        const double value = std::strtod(cells[wanted].c_str(), nullptr);
        if (value > largest) largest = value, at = std::strtod(cells[depthColumn].c_str(), nullptr);
    }
    return at;
}

}  // namespace

TEST(ReportDrawing, SoilWaterTablesToesAndExtremesAtTheirDepths) {
    const auto d = designedCase(QUAY_WALL);
    const std::string html = reportOf(*d);
    const std::vector<std::string> soil = panel(html, "panel-soil");

    // The scale: the wall's top and the first layer edge.
    double wallTop = NAN, wallBottom = NAN, left = NAN, middle = NAN;
    std::vector<double> edges;
    for (const std::string& tag : soil) {
        if (has(tag, "class=\"plot-area\"")) left = attribute(tag, "x");
        if (has(tag, "class=\"wall")) {
            wallTop = attribute(tag, "y1"), wallBottom = attribute(tag, "y2");
            middle = attribute(tag, "x1");
        }
        if (has(tag, "class=\"layer-edge\"")) edges.push_back(attribute(tag, "y1"));
    }
    // The deepest edge but the last, which the bottom of the drawing may cut.
    ASSERT_GE(edges.size(), 2u);
    ASSERT_FALSE(std::isnan(wallTop) || std::isnan(left) || std::isnan(middle));
    const std::size_t reference = edges.size() - 2;
    const DepthOfY scale{wallTop, (edges[reference] - wallTop) / d->records.profile.bottomDepth[reference + 1]};
    const double pixel = 0.1 / scale.perMetre;  // the coordinates' one decimal, at both ends, in metres

    // No soil on the passive side above the floor; soil below it.
    int passiveSoil = 0;
    for (const std::string& tag : soil) {
        if (!has(tag, "<rect") || !has(tag, "fill=\"#") || has(tag, "plot-area")) continue;
        if (attribute(tag, "x") != left) continue;
        ++passiveSoil;
        EXPECT_GE(scale.depth(attribute(tag, "y")), 7.0 - pixel) << "soil in the excavation: " << tag;
    }
    EXPECT_GT(passiveSoil, 0);

    // The water below each table: in front from 3 m, behind from 2.5 m,
    // each side's water down to the bottom of the drawing.
    double frontWater = INFINITY, behindWater = INFINITY;
    for (const std::string& tag : soil) {
        if (!has(tag, "class=\"water\"")) continue;
        const double top = scale.depth(attribute(tag, "y"));
        (attribute(tag, "x") == left ? frontWater : behindWater) =
            std::min(attribute(tag, "x") == left ? frontWater : behindWater, top);
    }
    EXPECT_NEAR(frontWater, 3.0, pixel);
    EXPECT_NEAR(behindWater, 2.5, pixel);

    // The wall down to the optimized toe, and on to the design toe.
    EXPECT_NEAR(scale.depth(wallBottom), d->results->optimized.solution.pileLength, pixel);
    const std::size_t toe = html.find("class=\"design-toe\"");
    ASSERT_NE(toe, std::string::npos);
    const std::string designToe = html.substr(html.rfind('<', toe), html.find('>', toe) - html.rfind('<', toe) + 1);
    EXPECT_NEAR(scale.depth(attribute(designToe, "y2")), *d->design.values.designLength_m, pixel);

    // The optimized pile's largest positive moment, marked where the
    // diagrams CSV has it.
    const std::string csv = diagramsCsv(*d->results);
    const double expected = depthOfLargest(csv, "optimized_moment_kNm");
    bool marked = false;
    for (const std::string& tag : panel(html, "panel-moment")) {
        if (!has(tag, "<circle class=\"extreme\"") || !has(tag, "fill=\"#1f4e9c\"")) continue;
        marked = true;
        EXPECT_NEAR(scale.depth(attribute(tag, "cy")), expected, pixel);
    }
    EXPECT_TRUE(marked);
}
