// The embedment search against the fixed-earth test as its formulas read,
// on the edges of the search and on a few thousand drawn walls: the same toe
// node and work arrays bit for bit, every flag within the bound of the
// screening, and the trials the search still integrates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/search_check.h"

using namespace palancola;

namespace {

// The worked example: anchor at 1.5 m; 5 m retained on the right only over
// 10 m of sand on both sides; no water.
WallDraft workedExample() {
    WallDraft draft;
    draft.anchorDepth = 1.5f;
    draft.layers = {{5, 0, 0.33f, 3.0f, 0, 0, 100, 18, 20, 100}, {10, 0, 0.3f, 3.3f, 18, 20, 100, 18, 20, 100}};
    return draft;
}

WallDraft withAnchor(WallDraft draft, float anchorDepth) {
    draft.anchorDepth = anchorDepth;
    return draft;
}

WallDraft withLayer(WallDraft draft, int layer, int field, float value) {
    layerField(draft.layers[static_cast<size_t>(layer)], field) = value;
    return draft;
}

WallDraft oneLayer(float anchorDepth, const SoilLayer& layer) {
    WallDraft draft;
    draft.anchorDepth = anchorDepth;
    draft.layers = {layer};
    return draft;
}

}  // namespace

// Where the search ends, and what it integrates: the trials the screening
// cannot bound, the one that ends it among them when its flag lies too near
// 0; every trial when a value is not finite (here the first already ends
// the search); none when the anchor lies below the profile or every trial
// down to the one that ends the search is screened. The trace integrates
// the trial that ends the search all the same, and its sums are held to
// the literal search's: with the anchor at the top, down to node 0.
TEST(EmbedmentSearch, EdgesOfTheSearch) {
    const float inf = std::numeric_limits<float>::infinity();
    const SoilLayer sand{15, 0, 0.3f, 3.0f, 18, 20, 100, 18, 20, 100};
    enum { THICKNESS = 0, PASSIVE = 3 };
    WallDraft waterAboveTheTop = workedExample();
    for (SoilLayer& layer : waterAboveTheTop.layers) layer.waterDepthLeft = layer.waterDepthRight = -2.0f;
    struct Case {
        const char* name;
        WallDraft wall;
        float toeNode;
        int integratedTrials;
        bool screened;
    } cases[] = {
        {"worked example", workedExample(), 506, 0, true},
        {"Kp 3.298: the ending trial's flag too near 0 to screen", withLayer(workedExample(), 1, PASSIVE, 3.298f), 507,
         1, true},
        {"anchor at the top", withAnchor(workedExample(), 0.0f), 530, 0, true},
        {"anchor above the top", withAnchor(workedExample(), -1.0f), 537, 0, true},
        {"sand on both sides from the top: the search runs up to the anchor node", oneLayer(0.0f, sand), 1, 1, true},
        {"anchor below the profile: no trial but the one at the anchor node", withAnchor(workedExample(), 20.0f), 1001,
         0, true},
        {"water above the top: the first trial ends the search", waterAboveTheTop, 1001, 0, true},
        // 125 × 0.0080000004 rounds to 1.0: the anchor force of trial 125
        // divides by zero, and that trial, the first the screening cannot
        // bound, ends the search with a NaN flag.
        {"vanishing lever arm next to the anchor node", oneLayer(1.0f, {8, 1, 0, 3.7f, 10, 13, -1, 7, 1.5f, 10}), 126,
         1, true},
        {"negative Kp: NaN moments", withLayer(workedExample(), 1, PASSIVE, -3.3f), 1001, 1, false},
        {"infinite thickness", withLayer(workedExample(), 1, THICKNESS, inf), 1001, 1, false},
        {"anchor not a number", withAnchor(workedExample(), std::nanf("")), 1001, 1, false},
        {"no layer: a profile of no depth", WallDraft{1.5f, {}}, 1001, 0, true},
    };
    for (const Case& c : cases) {
        WallDraws trialLengths(0);
        const GeneratedWall wall = enterWall(c.wall, trialLengths);
        const SearchCheck check = checkSearch(wall);
        EXPECT_EQ(check.mismatch, "") << c.name;
        AnalysisTrace trace;
        analyse(wall.data, wall.profile, trace);
        EXPECT_EQ(trace.search.toeNode, c.toeNode) << c.name;
        EXPECT_EQ(check.cost.integratedTrials, c.integratedTrials) << c.name;
        EXPECT_EQ(check.cost.screened, c.screened) << c.name;
    }
}

// Drawn walls in shards that run side by side; each shard draws from a seed
// of its own.
class DrawnWalls : public testing::TestWithParam<int> {};

constexpr int WALLS_PER_SHARD = 200;

TEST_P(DrawnWalls, Plausible) {
    WallDraws draws(1000 + static_cast<uint64_t>(GetParam()));
    for (int i = 0; i < WALLS_PER_SHARD; ++i) {
        const SearchCheck check = checkSearch(plausibleWall(draws));
        ASSERT_EQ(check.mismatch, "") << "wall " << i;
        EXPECT_TRUE(check.cost.screened) << "wall " << i;
    }
}

TEST_P(DrawnWalls, Adversarial) {
    WallDraws draws(2000 + static_cast<uint64_t>(GetParam()));
    for (int i = 0; i < WALLS_PER_SHARD; ++i)
        ASSERT_EQ(checkSearch(adversarialWall(draws)).mismatch, "") << "wall " << i;
}

INSTANTIATE_TEST_SUITE_P(Shards, DrawnWalls, testing::Range(0, 8));
