// The pile analysis on records: the worked example of a two-layer profile,
// the march through thin layers, the anchor node, the embedment search held
// against a plain transcription of the fixed-earth test, and the profiles
// whose indices reach past the tables.
#include <gtest/gtest.h>

#include <fenv.h>
#include <fpu_control.h>
#include <xmmintrin.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/numbers.h"
#include "analysis/side_pressures.h"
#include "analysis/steps.h"
#include "analysis/trace.h"
#include "tests/generated_profiles.h"
#include "tests/literal_search.h"
#include "tests/worked_example.h"

using namespace palancola;

using ext = Extended;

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
        data.layerCount = toSingle(ext(1.0f) + data.layerCount);
        setLayer(profile, data.layerCount, layer);
    }
};

// Anchor at 1.5 m; 5 m of sand retained on the right only over 10 m of sand
// on both sides; no water in the profile.
Problem workedExample() {
    const Wall wall = workedExampleWall();
    Problem p;
    p.data = wall.data;
    p.profile = wall.profile;
    return p;
}

void expectSolution(const PileSolution& s, const float (&expected)[6]) {
    const float got[6] = {s.pileLength, s.anchorForce, s.maxMoment, s.maxMomentDepth, s.toeShear, s.toeMoment};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], expected[i], 0.0005f) << "value " << i;
}

bool samePeak(const DiagramPeak& a, const DiagramPeak& b) {
    return a.found == b.found && bits(a.value) == bits(b.value) && bits(a.depth) == bits(b.depth);
}

bool sameExtremes(const PileExtremes& a, const PileExtremes& b) {
    return samePeak(a.positiveMoment, b.positiveMoment) && samePeak(a.negativeMoment, b.negativeMoment) &&
           samePeak(a.shear, b.shear);
}

bool samePile(const PileResult& a, const PileResult& b) {
    return std::memcmp(&a.solution, &b.solution, sizeof a.solution) == 0 && bits(a.toeNode) == bits(b.toeNode) &&
           a.toeIndex == b.toeIndex && sameExtremes(a.extremes, b.extremes) && sameBits(a.shear, b.shear, NODE_COUNT) &&
           sameBits(a.moment, b.moment, NODE_COUNT);
}

bool sameLine(const ElasticLine& a, const ElasticLine& b) {
    return a.toeIndex == b.toeIndex && sameBits(a.slopeSum, b.slopeSum, a.toeIndex + 1) &&
           sameBits(a.deflectionSum, b.deflectionSum, a.toeIndex + 1);
}

bool sameResults(const AnalysisResults& a, const AnalysisResults& b) {
    const float scalarsA[] = {a.profileDepth, a.sliceHeight, a.anchorNode};
    const float scalarsB[] = {b.profileDepth, b.sliceHeight, b.anchorNode};
    bool same = sameBits(scalarsA, scalarsB, 3) && samePile(a.optimized, b.optimized);
    for (int i = 0; i < 3; ++i) same = same && samePile(a.trials[i], b.trials[i]);
    return same && sameBits(a.unloaded.netPressure, b.unloaded.netPressure, NODE_COUNT) &&
           sameBits(a.unloaded.shear, b.unloaded.shear, NODE_COUNT) &&
           sameBits(a.unloaded.moment, b.unloaded.moment, NODE_COUNT) &&
           sameLine(optimizedElasticLine(a), optimizedElasticLine(b));
}

AnalysisResults analyseWithTrials(Problem p, float first, float second, float third) {
    p.data.trialLengths[0] = first;
    p.data.trialLengths[1] = second;
    p.data.trialLengths[2] = third;
    return analyse(p.data, p.profile);
}

}  // namespace

TEST(WorkedExample, DiagramsAndAnchorNode) {
    Problem p = workedExample();
    const AnalysisResults a = analyse(p.data, p.profile);
    EXPECT_EQ(a.profileDepth, 15.0f);
    EXPECT_EQ(bits(a.sliceHeight), bits(0.0149999997f));
    EXPECT_EQ(a.anchorNode, 100.0f);  // 100 × 0.0149999997 lies below 1.5 unrounded
    // Node 1000 lies just past the profile and reads the empty entry after
    // the last layer: both sides carry the same pore pressure only.
    EXPECT_EQ(bits(a.unloaded.netPressure[1000]), bits(0.0f));
    EXPECT_NE(a.unloaded.netPressure[999], 0.0f);

    // A second analysis of the same records gives the same bits, work
    // arrays and piles included.
    AnalysisTrace trace, otherTrace;
    const AnalysisResults b = analyse(p.data, p.profile, trace);
    EXPECT_TRUE(sameResults(a, b));
    const AnalysisResults c = analyse(p.data, p.profile, otherTrace);
    EXPECT_TRUE(sameResults(a, c));
    EXPECT_EQ(bits(trace.halfSlice), bits(0.00749999983f));
    EXPECT_EQ(bits(trace.search.toeNode), bits(otherTrace.search.toeNode));
    EXPECT_TRUE(sameBits(trace.search.slopeSum, otherTrace.search.slopeSum, NODE_COUNT));
    EXPECT_TRUE(sameBits(trace.search.deflectionSum, otherTrace.search.deflectionSum, NODE_COUNT));
}

TEST(WorkedExample, EmbedmentSearch) {
    Problem p = workedExample();
    AnalysisTrace trace;
    const AnalysisResults a = analyse(p.data, p.profile, trace);
    const LiteralSearch literal(a, p.data.anchorDepth);
    ASSERT_EQ(literal.searchFlags.size(), 496u);
    EXPECT_NEAR(literal.anchorForces.front(), -503.59f, 0.005f);
    EXPECT_GT(literal.searchFlags.front(), 0.0f);
    EXPECT_NEAR(literal.searchFlags[494], 13103.0f, 1.0f);    // trial 506
    EXPECT_NEAR(literal.searchFlags[495], -243018.0f, 1.0f);  // trial 505

    EXPECT_EQ(trace.search.toeNode, 506.0f);
    EXPECT_EQ(literal.toeNode, 506.0f);
    // The search with its lever arms formed once leaves the very bits of the
    // formulas as written.
    EXPECT_TRUE(sameBits(literal.slopeSum, trace.search.slopeSum, NODE_COUNT));
    EXPECT_TRUE(sameBits(literal.deflectionSum, trace.search.deflectionSum, NODE_COUNT));
}

// The elastic line of the optimized pile is the search's integration carried
// up to the top: at the anchor node it is the deflection of the search's
// trial at that toe, the last one still positive.
TEST(WorkedExample, ElasticLineOfTheOptimizedPile) {
    Problem p = workedExample();
    const AnalysisResults a = analyse(p.data, p.profile);
    const LiteralSearch literal(a, p.data.anchorDepth);
    const ElasticLine line = optimizedElasticLine(a);
    ASSERT_EQ(line.toeIndex, 506);
    EXPECT_EQ(line.slopeSum[506], 0.0f);
    EXPECT_EQ(line.deflectionSum[506], 0.0f);
    EXPECT_EQ(bits(line.deflectionSum[100]), bits(literal.searchFlags[494]));  // about 13103
    // The span below the anchor bows toward the excavation, the top leans
    // back: about a thousand times the deflection left at the anchor.
    EXPECT_GT(line.deflectionSum[250], 1e6f);
    EXPECT_LT(line.deflectionSum[0], -1e6f);
}

// The search, which screens most trials and integrates the others with
// lever arms formed once, leaves the very bits of the formulas as written,
// wherever the search ends.
TEST(EmbedmentSearch, SameBitsAsTheFormulas) {
    struct Case {
        const char* name;
        float anchorDepth;
        SoilLayer layer;
    } cases[] = {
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
        AnalysisTrace trace;
        const AnalysisResults a = analyse(p.data, p.profile, trace);
        const LiteralSearch literal(a, p.data.anchorDepth);
        EXPECT_EQ(bits(trace.search.toeNode), bits(literal.toeNode)) << c.name;
        EXPECT_TRUE(sameBits(literal.slopeSum, trace.search.slopeSum, NODE_COUNT)) << c.name;
        EXPECT_TRUE(sameBits(literal.deflectionSum, trace.search.deflectionSum, NODE_COUNT)) << c.name;
    }
}

// A study keeps one search work from case to case, whose lever arms serve
// every wall of the same slice height and anchor depth: walls in turn, each
// followed by one of other soils on the same slicing and by one with the
// anchor lower, give the bits of analyses each in a work of its own, and
// the work holds the lever arms of the wall just analysed, to the bit (a
// slice height of −0 and an anchor at +0 give lever arms of −0, where +0
// and +0 give +0).
TEST(Analysis, OneSearchWorkForWallAfterWall) {
    std::vector<GeneratedWall> walls;
    for (const std::vector<GeneratedWall>& drawn : {plausibleWalls(60, 41), adversarialWalls(60, 42)}) {
        for (GeneratedWall wall : drawn) {
            walls.push_back(wall);
            for (SoilLayer& soil : wall.profile.layers) {
                soil.passiveCoefficient = toSingle(Extended(soil.passiveCoefficient) * 1.25f);
                soil.cohesion = toSingle(Extended(soil.cohesion) + 5.0f);
            }
            walls.push_back(wall);
            wall.data.anchorDepth = toSingle(Extended(wall.data.anchorDepth) + 0.05f);
            walls.push_back(wall);
        }
    }
    for (const float bottom : {0.0f, -0.0f}) {
        for (const float anchorDepth : {0.0f, -0.0f, 0.0f}) {
            Problem p;
            p.data.anchorDepth = anchorDepth;
            p.addLayer({0, 10, 0.3f, 3.0f, 18, 20, 100, 18, 20, 100});
            p.profile.bottomDepth[1] = bottom;  // the slice height: bottom / 1000
            p.data.trialLengths[0] = 1.0f;
            walls.push_back({p.data, p.profile});
        }
    }
    const auto work = std::make_unique<SearchWork>();
    for (std::size_t i = 0; i < walls.size(); ++i) {
        const AnalysisResults inTurn = analyse(walls[i].data, walls[i].profile, *work);
        EXPECT_TRUE(sameResults(inTurn, analyse(walls[i].data, walls[i].profile))) << "wall " << i;
        for (int k = static_cast<int>(inTurn.anchorNode); k < NODE_COUNT; ++k) {
            const ext leverArm = ext(inTurn.sliceHeight) * k - walls[i].data.anchorDepth;
            ASSERT_EQ(std::memcmp(&work->leverArms.arm[k], &leverArm, 10), 0) << "wall " << i << ", node " << k;
        }
    }
}

// The analysis computes in its own mode whatever mode the caller runs in,
// and gives the caller's back: its control words and its exception flags.
TEST(WorkedExample, SameBitsInTheCallersOtherMode) {
    Problem p = workedExample();
    const AnalysisResults expected = analyse(p.data, p.profile);

    fenv_t before;
    fegetenv(&before);
    // x87: single precision, round toward zero; SSE: round up, flush to zero,
    // denormals as zero; the inexact flag raised.
    fpu_control_t callersX87 = _FPU_SINGLE | _FPU_RC_ZERO | _FPU_MASK_IM | _FPU_MASK_DM | _FPU_MASK_ZM | _FPU_MASK_OM |
                               _FPU_MASK_UM | _FPU_MASK_PM;
    _FPU_SETCW(callersX87);
    _FPU_GETCW(callersX87);  // as the unit reads it back, its reserved bit set
    const unsigned callersMxcsr = 0x1F80 | 0x4000 | 0x8000 | 0x0040;
    _mm_setcsr(callersMxcsr);
    feclearexcept(FE_ALL_EXCEPT);
    feraiseexcept(FE_INEXACT);
    const AnalysisResults inOtherMode = analyse(p.data, p.profile);
    fpu_control_t x87After;
    _FPU_GETCW(x87After);
    const unsigned mxcsrAfter = _mm_getcsr();
    const int flagsAfter = fetestexcept(FE_ALL_EXCEPT);
    fesetenv(&before);

    EXPECT_TRUE(sameResults(expected, inOtherMode));
    EXPECT_EQ(x87After, callersX87);
    EXPECT_EQ(mxcsrAfter & ~0x3Fu, callersMxcsr);
    EXPECT_EQ(flagsAfter, FE_INEXACT);  // not the invalid operations of the analysis, say
}

TEST(WorkedExample, OptimizedAndTrialSolutions) {
    const AnalysisResults a = analyse(workedExample().data, workedExample().profile);
    expectSolution(a.optimized.solution, {7.590f, 40.931f, 39.902f, 3.705f, 78.633f, 0.000f});
    EXPECT_EQ(a.optimized.toeIndex, 506);
    // The first two trials report the peak the optimized pile left; the
    // third pile's own peak is larger.
    expectSolution(a.trials[0].solution, {8.400f, 25.627f, 39.902f, 3.705f, 172.701f, 0.000f});
    expectSolution(a.trials[1].solution, {7.800f, 37.900f, 39.902f, 3.705f, 100.557f, 0.000f});
    const PileSolution& third = a.trials[2].solution;
    expectSolution(third, {7.200f, 44.895f, 49.023f, 3.885f, 42.573f, -0.000f});
    EXPECT_TRUE(std::signbit(third.toeMoment));  // printed "-0.000"
    EXPECT_EQ(a.trials[0].toeIndex, 560);
    EXPECT_EQ(a.trials[1].toeIndex, 520);
    EXPECT_EQ(a.trials[2].toeIndex, 480);
}

TEST(WorkedExample, TrialLengthsBetweenNodes) {
    // 7.4 m: n = 493.33334, the toe node 493 rounds down.
    // 7.3 m: n = 486.66669, the toe node 487 rounds up and takes the anchor
    // force too, so its toe moment is small like that of every other toe.
    const AnalysisResults a = analyseWithTrials(workedExample(), 7.4f, 7.3f, 7.2f);
    expectSolution(a.trials[0].solution, {7.400f, 43.142f, 44.903f, 3.810f, 59.805f, -0.216f});
    expectSolution(a.trials[1].solution, {7.300f, 44.073f, 47.076f, 3.855f, 51.719f, 0.220f});
    EXPECT_EQ(a.trials[0].toeIndex, 493);
    EXPECT_EQ(a.trials[1].toeIndex, 487);
}

TEST(WorkedExample, TrialValuesIndependentOfOrder) {
    const AnalysisResults shortFirst = analyseWithTrials(workedExample(), 7.2f, 8.4f, 7.8f);
    const AnalysisResults longFirst = analyseWithTrials(workedExample(), 8.4f, 7.8f, 7.2f);
    const PileSolution& longAfter = shortFirst.trials[1].solution;
    const PileSolution& longAlone = longFirst.trials[0].solution;
    EXPECT_EQ(bits(longAfter.anchorForce), bits(longAlone.anchorForce));
    EXPECT_EQ(bits(longAfter.toeShear), bits(longAlone.toeShear));
    EXPECT_EQ(bits(longAfter.toeMoment), bits(longAlone.toeMoment));
    EXPECT_EQ(longAfter.maxMoment, shortFirst.trials[0].solution.maxMoment);  // the peak is never reset
    EXPECT_TRUE(sameExtremes(shortFirst.trials[1].extremes, longFirst.trials[0].extremes));
}

// Each pile's own extremes, from its own diagram alone: the largest positive
// moment of a trial is its own even where the running peak shows another.
TEST(WorkedExample, OwnExtremes) {
    const AnalysisResults a = analyse(workedExample().data, workedExample().profile);
    struct Case {
        const PileResult* pile;
        float moment, depth;
    } cases[] = {
        {&a.optimized, 39.902f, 3.705f},
        {&a.trials[0], 11.744f, 2.940f},
        {&a.trials[1], 33.409f, 3.570f},
        {&a.trials[2], 49.023f, 3.885f},
    };
    for (const Case& c : cases) {
        const PileExtremes& e = c.pile->extremes;
        const int toe = c.pile->toeIndex;
        ASSERT_TRUE(e.positiveMoment.found && e.negativeMoment.found && e.shear.found) << toe;
        EXPECT_NEAR(e.positiveMoment.value, c.moment, 0.0005f) << toe;
        EXPECT_NEAR(e.positiveMoment.depth, c.depth, 0.0005f) << toe;
        // Every node of the pile lies within the extremes, and they are taken
        // at nodes of the pile.
        for (int node = 0; node <= toe; ++node) {
            EXPECT_LE(c.pile->moment[node], e.positiveMoment.value);
            EXPECT_GE(c.pile->moment[node], e.negativeMoment.value);
            EXPECT_LE(std::fabs(c.pile->shear[node]), std::fabs(e.shear.value));
        }
        const long negativeNode = std::lround(e.negativeMoment.depth / a.sliceHeight);
        EXPECT_EQ(c.pile->moment[negativeNode], e.negativeMoment.value);
        EXPECT_LE(negativeNode, toe);
    }
    // The optimized pile: the fixing moment below the excavation floor (5 m),
    // and the largest shear is the toe reaction.
    EXPECT_GT(a.optimized.extremes.negativeMoment.depth, 5.0f);
    EXPECT_EQ(a.optimized.extremes.shear.value, a.optimized.solution.toeShear);
    EXPECT_NEAR(a.optimized.extremes.shear.depth, 7.590f, 0.0005f);
}

// A trial whose toe lies above the anchor node, and one past the anchor
// node: their extremes are those of their own diagrams down to the toe,
// whatever the piles share above the anchor node.
TEST(WorkedExample, ExtremesOfShortTrials) {
    const AnalysisResults a = analyseWithTrials(workedExample(), 1.0f, 1.5f, 1.2f);
    ASSERT_LT(a.trials[0].toeIndex, a.anchorNode);
    ASSERT_GE(a.trials[1].toeIndex, a.anchorNode);
    for (const PileResult& trial : a.trials) {
        ExtremesScan scan;
        for (int node = 0; node <= trial.toeIndex; ++node) scan.take(node, trial.moment[node], trial.shear[node]);
        EXPECT_TRUE(sameExtremes(trial.extremes, scan.found(trial, a.sliceHeight))) << trial.toeIndex;
    }
}

// The extremes on short diagrams written out by hand: ties go to the
// shallower node, whatever the sign of the shear; NaNs and zeros of either
// sign are no extreme; nothing below the toe node counts.
TEST(PileExtremes, TiesSignsAndTheToe) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<float> moment, shear;
        int toe;
        DiagramPeak positive, negative, largestShear;
    } cases[] = {
        {"ties: the shallower node", {0, 5, 5, -2, -2}, {0, 3, -3, 1, 3}, 4, {true, 5, 1}, {true, -2, 3}, {true, 3, 1}},
        {"larger below the toe: not counted",
         {0, 1, -1, 9, -9},
         {0, 2, -1, -8, 8},
         2,
         {true, 1, 1},
         {true, -1, 2},
         {true, 2, 1}},
        {"zeros of either sign are no moment", {0, -0.0f, 0}, {0, -0.0f, 0}, 2, {}, {}, {true, 0, 0}},
        {"NaNs skipped", {NaN, 2, NaN, -1}, {NaN, NaN, -4, NaN}, 3, {true, 2, 1}, {true, -1, 3}, {true, -4, 2}},
        {"all NaN: nothing found", {NaN, NaN}, {NaN, NaN}, 1, {}, {}, {}},
        {"infinities are values",
         {0, INFINITY, -INFINITY},
         {0, -INFINITY, INFINITY},
         2,
         {true, INFINITY, 1},
         {true, -INFINITY, 2},
         {true, -INFINITY, 1}},
    };
    for (const Case& c : cases) {
        auto pile = std::make_unique<PileResult>();
        std::copy(c.moment.begin(), c.moment.end(), pile->moment);
        std::copy(c.shear.begin(), c.shear.end(), pile->shear);
        pile->toeIndex = c.toe;
        ExtremesScan scan;
        for (int node = 0; node <= c.toe; ++node) scan.take(node, pile->moment[node], pile->shear[node]);
        const PileExtremes e = scan.found(*pile, 1.0f);  // a slice of 1 m: the depth is the node
        EXPECT_TRUE(samePeak(e.positiveMoment, c.positive)) << c.name << ": " << e.positiveMoment.value;
        EXPECT_TRUE(samePeak(e.negativeMoment, c.negative)) << c.name << ": " << e.negativeMoment.value;
        EXPECT_TRUE(samePeak(e.shear, c.largestShear)) << c.name << ": " << e.shear.value << " at " << e.shear.depth;
    }
}

TEST(AnchorNode, ProductComparedUnrounded) {
    struct Case {
        float profileDepth, anchorDepth, anchorNode;
    } cases[] = {
        {15.0f, 1.5f, 100},
        {8.0f, 1.0f, 124},
        {15.0f, 0.0f, 0},
        {15.0f, -2.0f, 0},
        {15.0f, 40.0f, 1000},
        // Depths that fall from node to node, all zero or none: the last
        // node or none lies above the anchor.
        {-15.0f, 1.5f, 1000},
        {-15.0f, -7.5f, 1000},
        {-15.0f, -20.0f, 0},
        {0.0f, 1.5f, 1000},
        {0.0f, 0.0f, 0},
        {NAN, 1.5f, 0},
        {INFINITY, 1.5f, 0},
        {-INFINITY, 1.5f, 1000},
    };
    for (const Case& c : cases) {
        Problem p;
        p.data.anchorDepth = c.anchorDepth;
        p.addLayer({c.profileDepth, 0, 0.3f, 3.0f, 18, 20, 100, 18, 20, 100});
        EXPECT_EQ(analyse(p.data, p.profile).anchorNode, c.anchorNode) << c.profileDepth << " / " << c.anchorDepth;
    }
}

TEST(NetPressure, ThinLayersTakeOneNodeEach) {
    // Only cohesion differs, so the net pressure at a node is −2c of the
    // layer the node is assigned to.
    Problem p;
    const float thickness[] = {5.0f, 0.005f, 0.0f, 9.995f};
    for (int i = 0; i < 4; ++i) p.addLayer({thickness[i], float(i + 1), 0, 1, 0, 0, 100, 0, 0, 100});
    const AnalysisResults a = analyse(p.data, p.profile);
    const float* net = a.unloaded.netPressure;
    EXPECT_EQ(net[333], -2.0f);
    EXPECT_EQ(net[334], -4.0f);
    EXPECT_EQ(net[335], -6.0f);
    EXPECT_EQ(net[336], -8.0f);
    EXPECT_EQ(net[999], -8.0f);
}

TEST(NetPressure, WaterTableAndCohesionCut) {
    // Water at 2 m on the right only; a cohesive top makes the active
    // pressure negative, and it is cut at zero.
    Problem p;
    p.addLayer({10, 10, 0.25f, 1, 0, 0, 100, 18, 20, 2});
    const AnalysisResults a = analyse(p.data, p.profile);
    EXPECT_EQ(a.unloaded.netPressure[1], -2 * 10.0f);  // active cut, passive 2c
    // At 5 m: pore pressure 30 on the right, effective stress 18 × 2 + 20 × 3 − 30.
    const float net500 = a.unloaded.netPressure[500];
    EXPECT_NEAR(net500, 30.0f + (66.0f * 0.25f - 10.0f) - 20.0f, 0.01f);
}

TEST(NetPressure, SurchargeOnTheRetainedSideByHand) {
    // One soil, 10 m, slices of 1 cm; Ka and Kp exact in binary. A
    // surcharge q is the retained side's vertical stress at the top: the
    // active pressure at depth z is (q + γz − u)·Ka − 2c·√Ka, cut at 0; the
    // passive side carries none of it.
    struct Case {
        const char* what;
        float q, c, ka, kp, waterRight;
        double (*active)(double z);
        double (*passive)(double z);
    } cases[] = {
        {"sand, q 10", 10, 0, 0.5f, 2, 100, [](double z) { return (10 + 18 * z) * 0.5; },
         [](double z) { return 18 * z * 2; }},
        // Water behind at 4 m (γsat 20): q + 72 + 20(z − 4) − 10(z − 4).
        {"sand, q 10, water", 10, 0, 0.5f, 2, 4,
         [](double z) { return z < 4 ? (10 + 18 * z) * 0.5 : (10 + 72 + 10 * (z - 4)) * 0.5; },
         [](double z) { return 18 * z * 2; }},
        // q = 2c/√Ka closes the tension crack: γz·Ka from the top.
        {"clay, q 20", 20, 5, 0.25f, 4, 100, [](double z) { return 18 * z * 0.25; },
         [](double z) { return 18 * z * 4 + 2 * 5 * 2; }},
        {"clay, no surcharge", 0, 5, 0.25f, 4, 100, [](double z) { return std::max(0.0, 18 * z * 0.25 - 5); },
         [](double z) { return 18 * z * 4 + 2 * 5 * 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Problem p;
        p.addLayer({10, c.c, c.ka, c.kp, 18, 20, 100, 18, 20, c.waterRight});
        p.data.surchargeRight = c.q;
        const auto results = std::make_unique<AnalysisResults>(analyse(p.data, p.profile));
        const auto sides = std::make_unique<SidePressures>(sidePressures(p.data, p.profile));
        // The depth of a node as the march runs it down, slice by slice.
        float depths[NODE_COUNT] = {};
        for (int k = 1; k < NODE_COUNT; ++k) depths[k] = toSingle(Extended(0.01f) + depths[k - 1]);
        // The vertical stress sums a thousand slices in single precision.
        const auto near = [](double expected) { return 1e-4 + 5e-5 * std::fabs(expected); };
        for (int k : {1, 30, 250, 600, 999}) {
            const double z = depths[k];
            const double pore = z < c.waterRight ? 0 : 10 * (z - c.waterRight);
            const double net = pore + c.active(z) - c.passive(z);
            EXPECT_NEAR(sides->earthRight[k], c.active(z), near(c.active(z))) << "node " << k;
            EXPECT_NEAR(sides->poreRight[k], pore, near(pore)) << "node " << k;
            EXPECT_NEAR(sides->earthLeft[k], c.passive(z), near(c.passive(z))) << "node " << k;
            EXPECT_NEAR(results->unloaded.netPressure[k], net, near(c.passive(z))) << "node " << k;
        }
        // The top node keeps no pressure: the integration starts from 0.
        EXPECT_EQ(results->unloaded.netPressure[0], 0.0f);
        EXPECT_EQ(sides->earthRight[0], 0.0f);
    }
}

::testing::AssertionResult sameBits(float a, float b) {
    if (std::memcmp(&a, &b, sizeof a) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " and " << b;
}

// Right total minus left total, formed as the net pressure forms it, with
// and without a surcharge.
TEST(SidePressures, TheirDifferenceIsTheNetPressureToTheBit) {
    std::vector<GeneratedWall> walls = plausibleWalls(40, 2024);
    for (GeneratedWall& wall : adversarialWalls(40, 2025)) walls.push_back(wall);
    WallDraws draws(2026);
    for (GeneratedWall& wall : walls) {
        if (draws.chance(0.5)) wall.data.surchargeRight = draws.uniform(0, 50);
        const auto results = std::make_unique<AnalysisResults>(analyse(wall.data, wall.profile));
        const auto sides = std::make_unique<SidePressures>(sidePressures(wall.data, wall.profile));
        for (int k = 1; k < NODE_COUNT; ++k) {
            const float right = toSingle(Extended(sides->poreRight[k]) + sides->earthRight[k]);
            const float left = toSingle(Extended(sides->poreLeft[k]) + sides->earthLeft[k]);
            ASSERT_TRUE(sameBits(toSingle(Extended(right) - left), results->unloaded.netPressure[k])) << "node " << k;
        }
    }
}

// Signed zeros through a dry side: a surcharge and a dry weight of −0 make
// the retained side's vertical stress −0 at every node, and so its
// effective stress and its active pressure (−0 · Ka − 0). The total adds
// the +0 pore pressure, which makes it +0; so the net pressure is +0 − (+0).
TEST(SidePressures, SignedZerosOfADrySide) {
    Problem p;
    p.data.anchorDepth = 1;
    p.addLayer({10, 0, 0.3f, 3, 0, 0, 100, -0.0f, 0, 100});
    p.data.surchargeRight = -0.0f;
    const auto results = std::make_unique<AnalysisResults>(analyse(p.data, p.profile));
    const auto sides = std::make_unique<SidePressures>(sidePressures(p.data, p.profile));
    for (int k : {1, 500, 999}) {
        EXPECT_EQ(bits(sides->earthRight[k]), bits(-0.0f)) << "node " << k;
        EXPECT_EQ(bits(sides->poreRight[k]), bits(0.0f)) << "node " << k;
        EXPECT_EQ(bits(sides->earthLeft[k]), bits(0.0f)) << "node " << k;
        EXPECT_EQ(bits(results->unloaded.netPressure[k]), bits(0.0f)) << "node " << k;
    }
}

TEST(Profile, LayerCountsAndTableEdges) {
    SoilProfile profile;
    for (float i = 1.0f; i <= MAX_LAYERS; i = toSingle(ext(1.0f) + i))
        setLayer(profile, i, {1.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    setLayer(profile, 21.0f, {7, 7, 7, 7, 7, 7, 7, 7, 7, 7});  // no 21st layer: nothing stored
    setLayer(profile, 0.0f, {7, 7, 7, 7, 7, 7, 7, 7, 7, 7});
    EXPECT_EQ(profile.layers[0].thickness, 0.0f);
    EXPECT_EQ(profile.bottomDepth[20], 30.0f);

    SoilProfile three;
    for (float i = 1.0f; i <= 3.0f; i = toSingle(ext(1.0f) + i)) setLayer(three, i, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The depth takes the layer at the count rounded; the layers entered
    // are the whole counters up to the count.
    struct Case {
        const SoilProfile* profile;
        float count, depth;
        int entered;
    } cases[] = {
        {&three, 2.5f, 4.0f, 2},  // 2.5 rounds to 2
        {&three, 3.5f, 0.0f, 3},  // 3.5 rounds to 4, never entered
        {&three, -1.0f, 0.0f, 0},        {&three, std::nanf(""), 0.0f, 0},
        {&profile, 25.0f, 30.0f, 20},  // past the tables: the last layer they hold
        {&profile, INFINITY, 30.0f, 20}, {&profile, -INFINITY, 0.0f, 0},
    };
    for (const Case& c : cases) {
        ProblemData data;
        data.layerCount = c.count;
        EXPECT_EQ(profileDepth(data, *c.profile), c.depth) << c.count;
        EXPECT_EQ(enteredLayerCount(data), c.entered) << c.count;
    }
    EXPECT_EQ(realIndex(666.67f), 667);
    EXPECT_EQ(realIndex(2.5f), 2);
    EXPECT_EQ(realIndex(3.5f), 4);
}

TEST(Profile, TwentyLayersNodeThousandPastTheProfile) {
    // 20 layers of 0.75 m make 15 m, and node 1000 falls just past it: the
    // march then reads the empty entry after the tables.
    Problem p;
    p.data.anchorDepth = 1.5f;
    for (int i = 0; i < MAX_LAYERS; ++i) p.addLayer({0.75f, 0, 0.3f, 3.0f, 18, 20, 100, 18, 20, 100});
    const AnalysisResults a = analyse(p.data, p.profile);
    EXPECT_EQ(bits(a.unloaded.netPressure[1000]), bits(0.0f));
    EXPECT_NE(a.unloaded.netPressure[999], 0.0f);
}

bool noSolution(const PileResult& pile) {
    const PileSolution& s = pile.solution;
    return pile.toeIndex == -1 && std::isnan(s.anchorForce) && std::isnan(s.toeShear) && std::isnan(s.toeMoment) &&
           !pile.extremes.positiveMoment.found && !pile.extremes.negativeMoment.found && !pile.extremes.shear.found;
}

TEST(Solutions, NoToeInsideTheProfileGivesNaN) {
    // Anchor below the profile: the search ends at once past the last node.
    Problem deep;
    deep.data.anchorDepth = 40.0f;
    deep.addLayer({15, 0, 0.3f, 3.0f, 18, 20, 100, 18, 20, 100});
    const AnalysisResults a = analyse(deep.data, deep.profile);
    EXPECT_TRUE(noSolution(a.optimized));
    EXPECT_EQ(a.optimized.solution.maxMoment, 0.0f);
    EXPECT_EQ(optimizedElasticLine(a).toeIndex, -1);

    // A trial longer than the profile, one that is not a number, and the
    // piles of a profile with no depth.
    const AnalysisResults b = analyseWithTrials(workedExample(), 20.0f, std::nanf(""), 7.2f);
    EXPECT_NEAR(b.trials[0].solution.pileLength, 20.0f, 0.001f);
    EXPECT_TRUE(noSolution(b.trials[0]));
    EXPECT_EQ(b.trials[0].solution.maxMoment, b.optimized.solution.maxMoment);
    EXPECT_TRUE(noSolution(b.trials[1]));

    Problem empty;
    empty.data.anchorDepth = 1.5f;
    empty.data.trialLengths[0] = 7.0f;
    const AnalysisResults c = analyse(empty.data, empty.profile);
    EXPECT_EQ(c.sliceHeight, 0.0f);
    EXPECT_TRUE(noSolution(c.optimized));
    EXPECT_TRUE(noSolution(c.trials[0]));
}

TEST(Solutions, ToeAboveTheAnchorNodeLeavesTheDiagrams) {
    // 0.75 m: toe node 50, above the anchor node; no node takes the force.
    const AnalysisResults a = analyseWithTrials(workedExample(), 0.75f, 8.4f, 7.8f);
    const float shear50 = a.unloaded.shear[50], moment50 = a.unloaded.moment[50];
    const PileSolution& s = a.trials[0].solution;
    EXPECT_EQ(bits(s.toeShear), bits(shear50));
    EXPECT_EQ(bits(s.toeMoment), bits(moment50));
    EXPECT_LT(moment50, 0.0f);
    EXPECT_LT(s.anchorForce, 0.0f);  // a negative lever arm
    EXPECT_EQ(s.maxMoment, a.optimized.solution.maxMoment);
    EXPECT_FALSE(a.trials[0].extremes.positiveMoment.found);  // a cantilever: no moment above 0
}
