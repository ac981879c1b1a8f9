// The results that are not a design, found on hand-made walls: the worked
// example (optimized toe 7.59 m, free-earth length between 7.2 and 7.8 m)
// with its trials moved, its passive soil taken away, its water table moved
// in one layer. Each toe shear named here is the CSV's, and its sign what
// the warning says.
#include "analysis/result_warnings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "tests/worked_example.h"
#include "text/result_format.h"

using namespace palancola;

namespace {

std::string codes(const Wall& wall, int trials = TRIAL_COUNT) {
    const auto results = std::make_unique<AnalysisResults>(analyse(wall.data, wall.profile));
    std::string text;
    for (const ResultWarning& w : resultWarnings(wall.data, wall.profile, *results, trials)) {
        if (!text.empty()) text += ' ';
        text += (w.pile >= 0 ? std::to_string(w.pile) : w.side == Side::left ? "left" : "right");
        text += ':';
        text += warningCode(w.kind);
        for (const WaterTable& table : w.others) {  // ",2 3@0": layers 2 and 3 at 0 m
            std::ostringstream depth;
            depth << table.depth;
            text += ",";
            for (int layer : table.layers) text += std::to_string(layer) + (layer == table.layers.back() ? "" : " ");
            text += "@" + depth.str();
        }
    }
    return text;
}

TEST(ResultWarnings, OnHandMadeWalls) {
    Wall noPassiveSoil = workedExampleWall();  // the excavation down to the bottom of the profile
    noPassiveSoil.profile.layers[2].dryWeightLeft = 0;
    noPassiveSoil.profile.layers[2].saturatedWeightLeft = 0;
    Wall waterRight = workedExampleWall();
    waterRight.profile.layers[2].waterDepthRight = 5;
    Wall waterBoth = workedExampleWall();
    waterBoth.data.layerCount = 3;
    setLayer(waterBoth.profile, 3.0f, {5, 0, 0.3f, 3.3f, 18, 20, 7, 18, 20, 100});
    waterBoth.profile.layers[3].waterDepthRight = NAN;
    Wall waterGroups = workedExampleWall();
    waterGroups.data.layerCount = 4;
    setLayer(waterGroups.profile, 3.0f, {2, 0, 0.3f, 3.3f, 18, 20, 5, 18, 20, 100});
    setLayer(waterGroups.profile, 4.0f, {2, 0, 0.3f, 3.3f, 18, 20, 4, 18, 20, 100});
    waterGroups.profile.layers[2].waterDepthLeft = 4;
    Wall oneLayer = workedExampleWall();
    oneLayer.data.layerCount = 1;
    oneLayer.profile.layers[2].waterDepthLeft = 3;
    struct Case {
        const char* name;
        Wall wall;
        const char* codes;
    } cases[] = {
        {"the worked example", workedExampleWall(), ""},
        // Toe shears 172.7, 100.6 and 42.6 kN/m: all in equilibrium, also
        // the 7.2 m trial shorter than the optimized pile.
        {"trials around the optimum", workedExampleWall(8.4f, 7.8f, 7.2f), ""},
        // 6 m: toe shear about -32 kN/m; 20 m in a 15 m profile; 1.5 m at
        // the anchor: an infinite anchor force.
        {"short, long and at the anchor", workedExampleWall(6.0f, 20.0f, 1.5f),
         "1:negative_toe_force 2:beyond_profile 3:not_finite"},
        {"no passive soil", noPassiveSoil,
         "0:no_embedment 1:negative_toe_force 2:negative_toe_force 3:negative_toe_force"},
        {"a water table moved in layer 2", waterRight, "right:water_table_differs,2@5"},
        {"tables of a third layer", waterBoth, "left:water_table_differs,3@7 right:water_table_differs,3@nan"},
        // Water from 4 m on the left of layers 2 and 4, 5 m in layer 3: the
        // passive side weakened, the two shorter trials no longer hold.
        {"tables grouped by depth", waterGroups,
         "2:negative_toe_force 3:negative_toe_force left:water_table_differs,2 4@4,3@5"},
        // A profile of 5 m: no toe in it, every trial longer; layer 2's
        // water table is not read, so not compared.
        {"a layer not entered", oneLayer, "0:no_embedment 1:beyond_profile 2:beyond_profile 3:beyond_profile"},
    };
    for (const Case& c : cases) EXPECT_EQ(codes(c.wall), c.codes) << c.name;
}

// A case file may give fewer trials than three: those it does not give are
// not looked at.
TEST(ResultWarnings, TrialsNotGivenAreNotLookedAt) {
    const Wall wall = workedExampleWall(6.0f, 20.0f, 1.5f);
    EXPECT_EQ(codes(wall, 2), "1:negative_toe_force 2:beyond_profile");
    EXPECT_EQ(codes(wall, 0), "");
}

// A length or a force too wide for the field: the values that the result
// mask shows behind a "%", singles on both sides of its two edges.
TEST(ResultWarnings, AFieldOverflowIsAValueTheMaskShowsBehindAPercent) {
    for (const float edge : {10000.0f, -1000.0f}) {
        float value = edge;
        for (int i = 0; i < 3000; ++i) value = std::nextafter(value, 0.0f);
        for (int i = 0; i < 6000; ++i, value = std::nextafter(value, 2 * edge))
            ASSERT_EQ(overflowsResultField(value), formatResultValue(value).find('%') != std::string::npos) << value;
    }
    for (const float value : {0.0f, 1e7f, -1e6f, 3e38f, INFINITY, -INFINITY, NAN})
        EXPECT_EQ(overflowsResultField(value), formatResultValue(value).find('%') != std::string::npos) << value;
    Wall centimetres = workedExampleWall(840.0f, 780.0f, 720.0f);
    centimetres.data.anchorDepth = 150;
    setLayer(centimetres.profile, 1.0f, {500, 0, 0.33f, 3.0f, 0, 0, 10000, 18, 20, 10000});
    setLayer(centimetres.profile, 2.0f, {1000, 0, 0.3f, 3.3f, 18, 20, 10000, 18, 20, 10000});
    EXPECT_EQ(codes(centimetres), "0:field_overflow 1:field_overflow 2:field_overflow 3:field_overflow");
}

}  // namespace
