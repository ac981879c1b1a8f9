// The diagrams CSV on the results of real analyses: every cell reads back to
// the bits the analysis holds, and a pile's cells stop at its toe node.
#include "analysis/analysis.h"
#include "csv/diagrams.h"
#include "tests/worked_example.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace palancola;

namespace {

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> splitCells(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
        cells.push_back(line.substr(start, comma - start));
    cells.push_back(line.substr(start));
    return cells;
}

// The cell holds the very value: the same bits, or a NaN for a NaN.
::testing::AssertionResult sameValue(const std::string& cell, float value) {
    if (std::isnan(value)) {
        if (cell == "nan") return ::testing::AssertionSuccess();
    } else {
        char* end = nullptr;
        const float back = std::strtof(cell.c_str(), &end);
        if (!cell.empty() && *end == '\0' && std::memcmp(&back, &value, sizeof back) == 0)
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "cell '" << cell << "' for " << value;
}

// The worked example, with its trial lengths replaced.
std::unique_ptr<AnalysisResults> workedExample(float first, float second, float third) {
    const Wall wall = workedExampleWall(first, second, third);
    return std::make_unique<AnalysisResults>(analyse(wall.data, wall.profile));
}

TEST(DiagramsCsv, EveryCellReadsBackToTheAnalysis) {
    // A trial longer than the profile has no solution; one of 7.3 m has a
    // toe between two nodes.
    const std::unique_ptr<AnalysisResults> results = workedExample(8.4f, 20.0f, 7.3f);
    const AnalysisResults& a = *results;
    const std::vector<std::string> lines = splitLines(diagramsCsv(a));
    ASSERT_EQ(lines.size(), 1u + NODE_COUNT);
    EXPECT_EQ(lines[0],
              "node,depth_m,net_pressure_kPa,unloaded_shear_kN,unloaded_moment_kNm,optimized_shear_kN,"
              "optimized_moment_kNm,trial1_shear_kN,trial1_moment_kNm,trial2_shear_kN,trial2_moment_kNm,"
              "trial3_shear_kN,trial3_moment_kNm");
    const PileResult* piles[] = {&a.optimized, &a.trials[0], &a.trials[1], &a.trials[2]};
    ASSERT_EQ(a.trials[1].toeIndex, -1);
    ASSERT_EQ(a.trials[2].toeIndex, 487);
    for (int node = 0; node < NODE_COUNT; ++node) {
        const std::vector<std::string> cells = splitCells(lines[1 + node]);
        ASSERT_EQ(cells.size(), 13u) << lines[1 + node];
        EXPECT_EQ(cells[0], std::to_string(node));
        EXPECT_TRUE(sameValue(cells[1], nodeDepth(a.sliceHeight, node)));
        EXPECT_TRUE(sameValue(cells[2], a.unloaded.netPressure[node]));
        EXPECT_TRUE(sameValue(cells[3], a.unloaded.shear[node]));
        EXPECT_TRUE(sameValue(cells[4], a.unloaded.moment[node]));
        for (int pile = 0; pile < 4; ++pile) {
            const std::string& shear = cells[5 + 2 * pile];
            const std::string& moment = cells[6 + 2 * pile];
            if (node <= piles[pile]->toeIndex) {
                EXPECT_TRUE(sameValue(shear, piles[pile]->shear[node])) << "pile " << pile << " node " << node;
                EXPECT_TRUE(sameValue(moment, piles[pile]->moment[node])) << "pile " << pile << " node " << node;
            } else {
                EXPECT_EQ(shear + moment, "") << "pile " << pile << " node " << node;
            }
        }
    }
    // The anchor force is in the piles' cells from the anchor node down.
    const std::vector<std::string> anchorRow = splitCells(lines[1 + 100]);
    EXPECT_NE(anchorRow[5], anchorRow[3]);
}

TEST(DiagramsCsv, InfinitiesAtTheToe) {
    // A trial length equal to the anchor depth divides by a lever arm of
    // almost nothing: the screens show INF and -INF at the toe.
    const std::unique_ptr<AnalysisResults> results = workedExample(1.5f, 7.8f, 7.2f);
    const AnalysisResults& a = *results;
    const int toe = a.trials[0].toeIndex;
    const std::vector<std::string> toeRow = splitCells(splitLines(diagramsCsv(a))[1 + toe]);
    EXPECT_EQ(toeRow[7], "inf");
    EXPECT_EQ(toeRow[8], "-inf");
}

}  // namespace
