// The pile analysis on records: the worked example of a two-layer profile,
// the march through thin layers, the anchor node, the embedment search held
// against a plain transcription of the fixed-earth test, and the profiles
// whose indices reach past the tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "analysis/numeric_mode.h"
#include "analysis/pile_analysis.h"

using ext = long double;

namespace {

uint32_t bits(float x) {
    uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

bool sameBits(const float* a, const float* b, int n) { return std::memcmp(a, b, n * sizeof(float)) == 0; }

struct Problem {
    ProblemData data;
    SoilProfile profile;
    void addLayer(const SoilLayer& layer) {
        data.layerCount = ext(1.0f) + data.layerCount;
        setLayer(profile, data.layerCount, layer);
    }
};

// Anchor at 1.5 m; 5 m of sand retained on the right only over 10 m of sand
// on both sides; no water in the profile.
Problem workedExample() {
    setNumericMode();
    Problem p;
    p.data.anchorDepth = 1.5f;
    p.data.trialLengths[0] = 8.4f;
    p.data.trialLengths[1] = 7.8f;
    p.data.trialLengths[2] = 7.2f;
    p.addLayer({5, 0, 0.33f, 3.0f, 0, 0, 100, 18, 20, 100});
    p.addLayer({10, 0, 0.3f, 3.3f, 18, 20, 100, 18, 20, 100});
    return p;
}

// The fixed-earth test written out formula by formula, one trial at a time,
// keeping every trial's anchor force and deflection at the anchor node.
struct LiteralSearch {
    std::vector<float> anchorForces, searchFlags;
    float toeNode = 0;
    float slopeSum[NODE_COUNT] = {}, deflectionSum[NODE_COUNT] = {};

    explicit LiteralSearch(const PileAnalysis& a) {
        const float* moment = a.diagrams.moment;
        const float h = a.sliceHeight, d = a.problem.anchorDepth;
        float trialToe = ext(1.0f) + SLICE_COUNT, searchFlag = 1.0f;
        while (searchFlag > 0.0f) {
            trialToe = ext(-1.0f) + trialToe;
            const long t = realIndex(trialToe);
            const float toeDepth = ext(h) * trialToe;
            const float anchorForce = (-ext(moment[t])) / (ext(toeDepth) - d);
            slopeSum[t] = 0.0f;
            deflectionSum[t] = 0.0f;
            for (float k = ext(-1.0f) + trialToe; k >= a.anchorNode; k = ext(-1.0f) + k) {
                const long i = realIndex(k), below = realIndex(ext(1.0f) + k);
                const float upper = (ext(h) * k - d) * anchorForce + moment[i];
                const float lower = ((ext(h) * k + h) - d) * anchorForce + moment[below];
                slopeSum[i] = (ext(upper) + slopeSum[below]) + lower;
                deflectionSum[i] = (ext(deflectionSum[below]) - slopeSum[i]) - slopeSum[below];
            }
            searchFlag = deflectionSum[realIndex(a.anchorNode)];
            anchorForces.push_back(anchorForce);
            searchFlags.push_back(searchFlag);
        }
        toeNode = ext(1.0f) + trialToe;
    }
};

void expectSolution(const PileSolution& s, const float (&expected)[6]) {
    const float got[6] = {s.pileLength, s.anchorForce, s.maxMoment, s.maxMomentDepth, s.toeShear, s.toeMoment};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], expected[i], 0.0005f) << "value " << i;
}

}  // namespace

TEST(WorkedExample, DiagramsAndAnchorNode) {
    Problem p = workedExample();
    PileAnalysis a(p.data, p.profile);
    a.computeNetPressure();
    a.integrateDiagrams();
    EXPECT_EQ(a.profileDepth, 15.0f);
    EXPECT_EQ(bits(a.sliceHeight), bits(0.0149999997f));
    EXPECT_EQ(a.anchorNode, 100.0f);  // 100 × 0.0149999997 lies below 1.5 unrounded
    // Node 1000 lies just past the profile and reads the empty entry after
    // the last layer: both sides carry the same pore pressure only.
    EXPECT_EQ(bits(a.diagrams.netPressure[1000]), bits(0.0f));
    EXPECT_NE(a.diagrams.netPressure[999], 0.0f);

    // A second computation from the same records gives the same bits.
    const NodeDiagrams first = a.diagrams;
    a.computeNetPressure();
    a.integrateDiagrams();
    EXPECT_TRUE(sameBits(first.netPressure, a.diagrams.netPressure, NODE_COUNT));
    EXPECT_TRUE(sameBits(first.shear, a.diagrams.shear, NODE_COUNT));
    EXPECT_TRUE(sameBits(first.moment, a.diagrams.moment, NODE_COUNT));
    EXPECT_EQ(a.anchorNode, 100.0f);
}

TEST(WorkedExample, EmbedmentSearch) {
    Problem p = workedExample();
    PileAnalysis a(p.data, p.profile);
    a.computeNetPressure();
    a.integrateDiagrams();
    const LiteralSearch literal(a);
    ASSERT_EQ(literal.searchFlags.size(), 496u);
    EXPECT_NEAR(literal.anchorForces.front(), -503.59f, 0.005f);
    EXPECT_GT(literal.searchFlags.front(), 0.0f);
    EXPECT_NEAR(literal.searchFlags[494], 13103.0f, 1.0f);   // trial 506
    EXPECT_NEAR(literal.searchFlags[495], -243018.0f, 1.0f); // trial 505

    EXPECT_EQ(a.findEmbedment(), 506.0f);
    EXPECT_EQ(literal.toeNode, 506.0f);
    // The search with its lever arms formed once leaves the very bits of the
    // formulas as written.
    EXPECT_TRUE(sameBits(literal.slopeSum, a.diagrams.slopeSum, NODE_COUNT));
    EXPECT_TRUE(sameBits(literal.deflectionSum, a.diagrams.deflectionSum, NODE_COUNT));
}

// The search with lever arms formed once and trials side by side leaves the
// very bits of the formulas as written, wherever the search ends.
TEST(EmbedmentSearch, SameBitsAsTheFormulas) {
    setNumericMode();
    struct Case { const char* name; float anchorDepth; SoilLayer layer; } cases[] = {
        {"anchor at the top: slices down to node 0", 0.0f, {15, 0, 0.3f, 3.0f, 18, 20, 100, 18, 20, 100}},
        {"anchor above the top", -1.0f, {15, 5, 0.3f, 3.0f, 18, 20, 4, 18, 20, 2}},
        {"anchor near the bottom: few trials", 14.9f, {15, 0, 0.3f, 3.0f, 0, 0, 100, 18, 20, 100}},
        {"anchor below the profile", 40.0f, {15, 0, 0.3f, 3.0f, 18, 20, 100, 18, 20, 100}},
        {"cohesive clay", 2.0f, {12, 30, 1, 1, 19, 20, 3, 19, 20, 3}},
        {"negative coefficients", 1.5f, {15, 10, -0.3f, -3.0f, 18, 20, 100, 18, 20, 100}},
        {"infinite thickness", 1.5f, {INFINITY, 0, 0.3f, 3.0f, 18, 20, 100, 18, 20, 100}},
    };
    for (const Case& c : cases) {
        Problem p;
        p.data.anchorDepth = c.anchorDepth;
        p.addLayer(c.layer);
        PileAnalysis a(p.data, p.profile);
        a.computeNetPressure();
        a.integrateDiagrams();
        const LiteralSearch literal(a);
        EXPECT_EQ(bits(a.findEmbedment()), bits(literal.toeNode)) << c.name;
        EXPECT_TRUE(sameBits(literal.slopeSum, a.diagrams.slopeSum, NODE_COUNT)) << c.name;
        EXPECT_TRUE(sameBits(literal.deflectionSum, a.diagrams.deflectionSum, NODE_COUNT)) << c.name;
    }
}

TEST(WorkedExample, OptimizedAndTrialSolutions) {
    Problem p = workedExample();
    PileAnalysis a(p.data, p.profile);
    expectSolution(a.solveOptimized(), {7.590f, 40.931f, 39.902f, 3.705f, 78.633f, 0.000f});
    // The first two trials report the peak the optimized pile left; the
    // third pile's own peak is larger.
    expectSolution(a.solveTrial(8.4f), {8.400f, 25.627f, 39.902f, 3.705f, 172.701f, 0.000f});
    expectSolution(a.solveTrial(7.8f), {7.800f, 37.900f, 39.902f, 3.705f, 100.557f, 0.000f});
    const PileSolution third = a.solveTrial(7.2f);
    expectSolution(third, {7.200f, 44.895f, 49.023f, 3.885f, 42.573f, -0.000f});
    EXPECT_TRUE(std::signbit(third.toeMoment));  // printed "-0.000"
}

TEST(WorkedExample, TrialLengthsBetweenNodes) {
    Problem p = workedExample();
    PileAnalysis a(p.data, p.profile);
    a.solveOptimized();
    // 7.4 m: n = 493.33334, the toe node 493 rounds down.
    expectSolution(a.solveTrial(7.4f), {7.400f, 43.142f, 44.903f, 3.810f, 59.805f, -0.216f});
    // 7.3 m: n = 486.66669, the toe node 487 rounds up and takes the anchor
    // force too, so its toe moment is small like that of every other toe.
    expectSolution(a.solveTrial(7.3f), {7.300f, 44.073f, 47.076f, 3.855f, 51.719f, 0.220f});
}

TEST(WorkedExample, TrialValuesIndependentOfOrder) {
    Problem p = workedExample();
    PileAnalysis a(p.data, p.profile);
    a.solveOptimized();
    const PileSolution shortFirst = a.solveTrial(7.2f);
    const PileSolution longAfter = a.solveTrial(8.4f);
    PileAnalysis b(p.data, p.profile);
    b.solveOptimized();
    const PileSolution longFirst = b.solveTrial(8.4f);
    EXPECT_EQ(bits(longAfter.anchorForce), bits(longFirst.anchorForce));
    EXPECT_EQ(bits(longAfter.toeShear), bits(longFirst.toeShear));
    EXPECT_EQ(bits(longAfter.toeMoment), bits(longFirst.toeMoment));
    EXPECT_EQ(longAfter.maxMoment, shortFirst.maxMoment);  // the peak is never reset
}

TEST(AnchorNode, ProductComparedUnrounded) {
    setNumericMode();
    struct Case { float profileDepth, anchorDepth, anchorNode; } cases[] = {
        {15.0f, 1.5f, 100}, {8.0f, 1.0f, 124}, {15.0f, 0.0f, 0}, {15.0f, -2.0f, 0}, {15.0f, 40.0f, 1000},
    };
    for (const Case& c : cases) {
        Problem p;
        p.data.anchorDepth = c.anchorDepth;
        p.addLayer({c.profileDepth, 0, 0.3f, 3.0f, 18, 20, 100, 18, 20, 100});
        PileAnalysis a(p.data, p.profile);
        a.computeNetPressure();
        a.integrateDiagrams();
        EXPECT_EQ(a.anchorNode, c.anchorNode) << c.profileDepth << " / " << c.anchorDepth;
    }
}

TEST(NetPressure, ThinLayersTakeOneNodeEach) {
    setNumericMode();
    // Only cohesion differs, so the net pressure at a node is −2c of the
    // layer the node is assigned to.
    Problem p;
    const float thickness[] = {5.0f, 0.005f, 0.0f, 9.995f};
    for (int i = 0; i < 4; ++i) p.addLayer({thickness[i], float(i + 1), 0, 1, 0, 0, 100, 0, 0, 100});
    PileAnalysis a(p.data, p.profile);
    a.computeNetPressure();
    const float* net = a.diagrams.netPressure;
    EXPECT_EQ(net[333], -2.0f);
    EXPECT_EQ(net[334], -4.0f);
    EXPECT_EQ(net[335], -6.0f);
    EXPECT_EQ(net[336], -8.0f);
    EXPECT_EQ(net[999], -8.0f);
}

TEST(NetPressure, WaterTableAndCohesionCut) {
    setNumericMode();
    // Water at 2 m on the right only; a cohesive top makes the active
    // pressure negative, and it is cut at zero.
    Problem p;
    p.addLayer({10, 10, 0.25f, 1, 0, 0, 100, 18, 20, 2});
    PileAnalysis a(p.data, p.profile);
    a.computeNetPressure();
    EXPECT_EQ(a.diagrams.netPressure[1], ext(0.0f) - 2 * 10.0f);  // active cut, passive 2c
    // At 5 m: pore pressure 30 on the right, effective stress 18 × 2 + 20 × 3 − 30.
    const float net500 = a.diagrams.netPressure[500];
    EXPECT_NEAR(net500, 30.0f + (66.0f * 0.25f - 10.0f) - 20.0f, 0.01f);
}

TEST(Profile, LayerCountsAndTableEdges) {
    setNumericMode();
    SoilProfile profile;
    for (float i = 1.0f; i <= MAX_LAYERS; i = ext(1.0f) + i) setLayer(profile, i, {1.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    setLayer(profile, 21.0f, {7, 7, 7, 7, 7, 7, 7, 7, 7, 7});  // no 21st layer: nothing stored
    setLayer(profile, 0.0f, {7, 7, 7, 7, 7, 7, 7, 7, 7, 7});
    EXPECT_EQ(profile.layers[0].thickness, 0.0f);
    EXPECT_EQ(profile.bottomDepth[20], 30.0f);

    SoilProfile three;
    for (float i = 1.0f; i <= 3.0f; i = ext(1.0f) + i) setLayer(three, i, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    struct Case { const SoilProfile* profile; float count, depth; } cases[] = {
        {&three, 2.5f, 4.0f},             // 2.5 rounds to 2
        {&three, 3.5f, 0.0f},             // 3.5 rounds to 4, never entered
        {&three, -1.0f, 0.0f},
        {&three, std::nanf(""), 0.0f},
        {&profile, 25.0f, 30.0f},         // past the tables: the last layer they hold
        {&profile, INFINITY, 30.0f},
        {&profile, -INFINITY, 0.0f},
    };
    for (const Case& c : cases) {
        ProblemData data;
        data.layerCount = c.count;
        EXPECT_EQ(profileDepth(data, *c.profile), c.depth) << c.count;
    }
    EXPECT_EQ(realIndex(666.67f), 667);
    EXPECT_EQ(realIndex(2.5f), 2);
    EXPECT_EQ(realIndex(3.5f), 4);
}

TEST(Profile, TwentyLayersNodeThousandPastTheProfile) {
    setNumericMode();
    // 20 layers of 0.75 m make 15 m, and node 1000 falls just past it: the
    // march then reads the empty entry after the tables.
    Problem p;
    p.data.anchorDepth = 1.5f;
    for (int i = 0; i < MAX_LAYERS; ++i) p.addLayer({0.75f, 0, 0.3f, 3.0f, 18, 20, 100, 18, 20, 100});
    PileAnalysis a(p.data, p.profile);
    a.computeNetPressure();
    EXPECT_EQ(bits(a.diagrams.netPressure[1000]), bits(0.0f));
    EXPECT_NE(a.diagrams.netPressure[999], 0.0f);
}

TEST(Solutions, NoToeInsideTheProfileGivesNaN) {
    setNumericMode();
    // Anchor below the profile: the search ends at once past the last node.
    Problem deep;
    deep.data.anchorDepth = 40.0f;
    deep.addLayer({15, 0, 0.3f, 3.0f, 18, 20, 100, 18, 20, 100});
    PileAnalysis a(deep.data, deep.profile);
    const PileSolution none = a.solveOptimized();
    EXPECT_TRUE(std::isnan(none.anchorForce));
    EXPECT_TRUE(std::isnan(none.toeShear));
    EXPECT_TRUE(std::isnan(none.toeMoment));
    EXPECT_EQ(none.maxMoment, 0.0f);

    // A trial longer than the profile, and one of a profile with no depth.
    Problem p = workedExample();
    PileAnalysis b(p.data, p.profile);
    const PileSolution optimized = b.solveOptimized();
    const PileSolution tooLong = b.solveTrial(20.0f);
    EXPECT_NEAR(tooLong.pileLength, 20.0f, 0.001f);
    EXPECT_TRUE(std::isnan(tooLong.anchorForce) && std::isnan(tooLong.toeShear) && std::isnan(tooLong.toeMoment));
    EXPECT_EQ(tooLong.maxMoment, optimized.maxMoment);
    EXPECT_TRUE(std::isnan(b.solveTrial(std::nanf("")).toeShear));

    Problem empty;
    empty.data.anchorDepth = 1.5f;
    PileAnalysis c(empty.data, empty.profile);
    const PileSolution flat = c.solveOptimized();
    EXPECT_EQ(c.sliceHeight, 0.0f);
    EXPECT_TRUE(std::isnan(flat.toeShear));
    EXPECT_TRUE(std::isnan(c.solveTrial(7.0f).toeShear));
}

TEST(Solutions, ToeAboveTheAnchorNodeLeavesTheDiagrams) {
    Problem p = workedExample();
    PileAnalysis a(p.data, p.profile);
    const PileSolution optimized = a.solveOptimized();
    const float shear50 = a.diagrams.shear[50], moment50 = a.diagrams.moment[50];
    // 0.75 m: toe node 50, above the anchor node; no node takes the force.
    const PileSolution s = a.solveTrial(0.75f);
    EXPECT_EQ(bits(s.toeShear), bits(shear50));
    EXPECT_EQ(bits(s.toeMoment), bits(moment50));
    EXPECT_LT(moment50, 0.0f);
    EXPECT_LT(s.anchorForce, 0.0f);  // a negative lever arm
    EXPECT_EQ(s.maxMoment, optimized.maxMoment);
}
