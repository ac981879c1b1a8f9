#include "analysis/pile_analysis.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

// Every formula is evaluated in the 80-bit extended format from single
// operands and rounded to single once, when it is stored.
using ext = long double;

// One side of the wall at a node: the unit weight of the slice above the
// node and the pore pressure at it. A node at or below the side's water
// table is saturated.
struct SideAtNode {
    float unitWeight;
    float porePressure;
};

static SideAtNode sideAtNode(float depth, float waterDepth, float dryWeight, float saturatedWeight) {
    if (depth >= waterDepth) return {saturatedWeight, float((ext(depth) - waterDepth) * ext(WATER_UNIT_WEIGHT))};
    return {dryWeight, 0.0f};
}

// The net pressure at each node: pore pressure plus earth pressure on the
// right (retained) side, minus the same on the left (passive) side. The
// march keeps its own running depth and moves down at most one layer a node.
void PileAnalysis::computeNetPressure() {
    profileDepth = ::profileDepth(problem, profile);
    sliceHeight = ext(profileDepth) / ext(SLICE_COUNT);
    halfSlice = ext(sliceHeight) / ext(2.0f);

    float verticalStressLeft = 0.0f;
    float verticalStressRight = 0.0f;
    float layerIndex = 1.0f;
    float depth = 0.0f;
    int node = 1;
    for (float k = 1.0f; k <= SLICE_COUNT; k = ext(1.0f) + k, ++node) {
        depth = ext(sliceHeight) + depth;
        if (depth > bottomDepthAt(profile, realIndex(layerIndex))) layerIndex = ext(1.0f) + layerIndex;
        const SoilLayer& layer = layerAt(profile, realIndex(layerIndex));

        const SideAtNode left = sideAtNode(depth, layer.waterDepthLeft, layer.dryWeightLeft, layer.saturatedWeightLeft);
        const SideAtNode right =
            sideAtNode(depth, layer.waterDepthRight, layer.dryWeightRight, layer.saturatedWeightRight);
        verticalStressLeft = ext(left.unitWeight) * sliceHeight + verticalStressLeft;
        const float effectiveStressLeft = ext(verticalStressLeft) - left.porePressure;
        verticalStressRight = ext(right.unitWeight) * sliceHeight + verticalStressRight;
        const float effectiveStressRight = ext(verticalStressRight) - right.porePressure;

        // A negative coefficient gives the square root of a negative number:
        // a NaN, as the masked invalid operation defines it.
        const float passivePressure = ext(effectiveStressLeft) * layer.passiveCoefficient +
                                      sqrtl(layer.passiveCoefficient) * (ext(layer.cohesion) * ext(2.0f));
        float activePressure = ext(effectiveStressRight) * layer.activeCoefficient -
                               sqrtl(layer.activeCoefficient) * (ext(layer.cohesion) * ext(2.0f));
        if (!(activePressure >= 0.0f)) activePressure = 0.0f;  // active pressure is cut at zero

        const float totalPressureLeft = ext(left.porePressure) + passivePressure;
        const float totalPressureRight = ext(right.porePressure) + activePressure;
        diagrams.netPressure[node] = ext(totalPressureRight) - totalPressureLeft;
    }
}

// Trapezoid integration from the top: shear falls where the net pressure is
// positive, the moment is the running integral of the shear.
void PileAnalysis::integrateDiagrams() {
    float* net = diagrams.netPressure;
    float* shear = diagrams.shear;
    float* moment = diagrams.moment;
    net[0] = 0.0f;
    shear[0] = 0.0f;
    moment[0] = 0.0f;
    anchorNode = 0.0f;
    int node = 1;
    for (float k = 1.0f; k <= SLICE_COUNT; k = ext(1.0f) + k, ++node) {
        const float sliceForce = (ext(net[node - 1]) + net[node]) * halfSlice;
        // The node depth is compared unrounded: exact in the extended format.
        if (ext(sliceHeight) * k < problem.anchorDepth) anchorNode = k;
        shear[node] = ext(shear[node - 1]) - sliceForce;
        moment[node] = (ext(shear[node - 1]) + shear[node]) * halfSlice + moment[node - 1];
    }
}

// The sums of one trial toe, and the anchor force that makes its toe moment
// vanish. The search works on a few of these at once and hands the sums of
// the trial that ends it to the node diagrams.
struct TrialSums {
    float slopeSum[NODE_COUNT];
    float deflectionSum[NODE_COUNT];
    float shiftedMoment[NODE_COUNT];
    float anchorForce;
};

// One slice of the double integration of a trial, at node k, upward:
//
//   shiftedMoment[k] = leverArm[k] × anchorForce + moment[k]
//   slopeSum[k]      = (shiftedMoment[k] + slopeSum[k + 1]) + shiftedMoment[k + 1]
//   deflectionSum[k] = (deflectionSum[k + 1] − slopeSum[k]) − slopeSum[k + 1]
//
// Each line is one load, two x87 operations with a single operand from
// memory, evaluated in the extended format, and one store that rounds to
// single. The slice runs some 320 000 times in a search, so it is written
// for the x87 unit directly; the lever arm of node k waits in st(0).
#define INTEGRATE_SLICE(trial)                                                  \
    "fld %%st(0)\n\t"                                                           \
    "fmuls %c[force]+%c[" trial "](%[trials])\n\t"                              \
    "fadds (%[moment],%[k],4)\n\t"                                              \
    "fstps %c[shifted]+%c[" trial "](%[trials],%[k],4)\n\t"                     \
    "flds %c[shifted]+%c[" trial "](%[trials],%[k],4)\n\t"                      \
    "fadds 4+%c[slope]+%c[" trial "](%[trials],%[k],4)\n\t"                     \
    "fadds 4+%c[shifted]+%c[" trial "](%[trials],%[k],4)\n\t"                   \
    "fstps %c[slope]+%c[" trial "](%[trials],%[k],4)\n\t"                       \
    "flds 4+%c[deflection]+%c[" trial "](%[trials],%[k],4)\n\t"                 \
    "fsubs %c[slope]+%c[" trial "](%[trials],%[k],4)\n\t"                       \
    "fsubs 4+%c[slope]+%c[" trial "](%[trials],%[k],4)\n\t"                     \
    "fstps %c[deflection]+%c[" trial "](%[trials],%[k],4)\n\t"

// Slices from node fromNode up to node toNode. Each slice of a trial waits
// for the rounded sums of the slice below; trials side by side, which do
// not depend on each other, keep the unit busy meanwhile.
#define INTEGRATE_UPWARD(slices)                                                                           \
    if (fromNode < toNode) return;                                                                         \
    const ext* lever = leverArm + fromNode;                                                                \
    long k = fromNode;                                                                                     \
    __asm__ volatile("1:\n\t"                                                                              \
                     "fldt (%[lever])\n\t" slices "fstp %%st(0)\n\t"                                       \
                     "subq $16, %[lever]\n\t"                                                              \
                     "subq $1, %[k]\n\t"                                                                   \
                     "cmpq %[to], %[k]\n\t"                                                                \
                     "jge 1b"                                                                              \
                     : [lever] "+&r"(lever), [k] "+&r"(k)                                                  \
                     : [trials] "r"(trials), [moment] "r"(moment), [to] "r"(toNode),                       \
                       [force] "i"(offsetof(TrialSums, anchorForce)),                                      \
                       [shifted] "i"(offsetof(TrialSums, shiftedMoment)),                                  \
                       [slope] "i"(offsetof(TrialSums, slopeSum)),                                         \
                       [deflection] "i"(offsetof(TrialSums, deflectionSum)), [t0] "i"(0),                  \
                       [t1] "i"(sizeof(TrialSums)), [t2] "i"(2 * sizeof(TrialSums)),                       \
                       [t3] "i"(3 * sizeof(TrialSums))                                                     \
                     : "memory", "cc", "st", "st(1)")

// As many trials as integrateUpwardSideBySide takes slices of at a time.
constexpr int TRIALS_SIDE_BY_SIDE = 4;

static void integrateUpward(TrialSums* trials, const ext* leverArm, const float* moment, long fromNode,
                            long toNode) {
    INTEGRATE_UPWARD(INTEGRATE_SLICE("t0"));
}

static void integrateUpwardSideBySide(TrialSums* trials, const ext* leverArm, const float* moment, long fromNode,
                                      long toNode) {
    INTEGRATE_UPWARD(INTEGRATE_SLICE("t0") INTEGRATE_SLICE("t1") INTEGRATE_SLICE("t2") INTEGRATE_SLICE("t3"));
}

// Trial toes from the bottom of the profile up, while the wall held fixed at
// the trial toe still deflects toward the anchor at the anchor node. For
// each trial the anchor force makes the toe moment vanish; the moment
// shifted by that force is integrated twice from the toe upward: the slope
// sum gathers the shifted moment at both ends of each slice, the deflection
// sum the slope sum at both ends. The toe node is the one below the trial
// that ends the search.
float PileAnalysis::findEmbedment() {
    const float anchorDepth = problem.anchorDepth;
    const float* moment = diagrams.moment;
    const int lastNode = static_cast<int>(anchorNode);
    const int firstNode = lastNode > 0 ? lastNode : 1;

    // The lever arm of the anchor force about node k, sliceHeight × k −
    // anchorDepth, is the same for every trial: formed once and kept in the
    // extended format, it is the very value the formula gives. The depth of
    // node k + 1, formed as sliceHeight × k + sliceHeight, is exact and equal
    // to sliceHeight × (k + 1), so the lower shifted moment of a slice is the
    // upper one of the slice below: each is formed once per trial. Only at
    // node 0 can the two forms differ (an infinite slice height), so the top
    // slice takes its lower shifted moment from the formula as it stands.
    ext leverArm[NODE_COUNT];
    float k = 0.0f;
    for (int node = 0; node < NODE_COUNT; ++node, k = ext(1.0f) + k)
        leverArm[node] = ext(sliceHeight) * k - anchorDepth;

    auto startTrial = [&](TrialSums& sums, float trialToe) {
        const int toe = static_cast<int>(trialToe);
        const float toeDepth = ext(sliceHeight) * trialToe;
        sums.anchorForce = (-ext(moment[toe])) / (ext(toeDepth) - anchorDepth);
        sums.slopeSum[toe] = 0.0f;
        sums.deflectionSum[toe] = 0.0f;
        sums.shiftedMoment[toe] = leverArm[toe] * sums.anchorForce + moment[toe];
    };
    auto searchFlag = [&](TrialSums& sums, float trialToe) {
        if (lastNode == 0 && trialToe > 0.0f) {
            const float shiftedMomentLower =
                ((ext(sliceHeight) * 0.0f + sliceHeight) - anchorDepth) * sums.anchorForce + moment[1];
            sums.shiftedMoment[0] = leverArm[0] * sums.anchorForce + moment[0];
            sums.slopeSum[0] = (ext(sums.shiftedMoment[0]) + sums.slopeSum[1]) + shiftedMomentLower;
            sums.deflectionSum[0] = (ext(sums.deflectionSum[1]) - sums.slopeSum[0]) - sums.slopeSum[1];
        }
        return sums.deflectionSum[lastNode];
    };

    TrialSums trials[TRIALS_SIDE_BY_SIDE];
    const TrialSums* last = nullptr;
    float trialToe = ext(1.0f) + SLICE_COUNT;
    while (!last) {
        float toes[TRIALS_SIDE_BY_SIDE];
        toes[0] = ext(-1.0f) + trialToe;
        const int node = static_cast<int>(toes[0]);
        if (node - TRIALS_SIDE_BY_SIDE >= firstNode) {
            // The next trials side by side. The deeper ones first take,
            // each alone, the slices above their toes that lie below the
            // shallowest toe.
            for (int i = 1; i < TRIALS_SIDE_BY_SIDE; ++i) toes[i] = ext(-1.0f) + toes[i - 1];
            for (int i = 0; i < TRIALS_SIDE_BY_SIDE; ++i) {
                startTrial(trials[i], toes[i]);
                integrateUpward(&trials[i], leverArm, moment, node - i - 1, node - TRIALS_SIDE_BY_SIDE + 1);
            }
            integrateUpwardSideBySide(trials, leverArm, moment, node - TRIALS_SIDE_BY_SIDE, firstNode);
            for (int i = 0; i < TRIALS_SIDE_BY_SIDE && !last; ++i) {
                trialToe = toes[i];
                if (!(searchFlag(trials[i], toes[i]) > 0.0f)) last = &trials[i];
            }
        } else {
            trialToe = toes[0];
            startTrial(trials[0], trialToe);
            integrateUpward(&trials[0], leverArm, moment, node - 1, firstNode);
            if (!(searchFlag(trials[0], trialToe) > 0.0f)) last = &trials[0];
        }
    }

    // What the search leaves in the work arrays: the sums of its last trial
    // from the anchor node to its toe, and below its toe the zeros that each
    // deeper trial wrote at its own toe.
    const int toe = static_cast<int>(trialToe);
    for (int node = lastNode; node < NODE_COUNT; ++node) {
        diagrams.slopeSum[node] = node <= toe ? last->slopeSum[node] : 0.0f;
        diagrams.deflectionSum[node] = node <= toe ? last->deflectionSum[node] : 0.0f;
    }
    return ext(1.0f) + trialToe;
}

// A toe node past the node arrays (1001 from the search, a trial longer than
// the profile) or not a number has no solution: its values are NaN, the
// peak stays as it was.
PileSolution PileAnalysis::solvePile(float toeNode) {
    const float anchorDepth = problem.anchorDepth;
    PileSolution solution;
    const float toeDepth = ext(sliceHeight) * toeNode;
    solution.pileLength = toeDepth;

    const long toe = realIndex(toeNode);
    if (toe < 0 || toe > NODE_COUNT - 1) {
        const float noValue = std::numeric_limits<float>::quiet_NaN();
        solution.anchorForce = noValue;
        solution.maxMoment = peak.value;
        solution.maxMomentDepth = peak.depth;
        solution.toeShear = noValue;
        solution.toeMoment = noValue;
        return solution;
    }

    float* shear = diagrams.shear;
    float* moment = diagrams.moment;
    const float anchorForce = (-ext(moment[toe])) / (ext(toeDepth) - anchorDepth);
    // From the anchor node down to the toe node itself, also when the toe
    // node is that of a length with a fraction of a slice rounded up.
    const float end = static_cast<float>(toe);
    int node = static_cast<int>(anchorNode);
    for (float k = anchorNode; k <= end; k = ext(1.0f) + k, ++node) {
        shear[node] = ext(anchorForce) + shear[node];
        moment[node] = (ext(sliceHeight) * k - anchorDepth) * anchorForce + moment[node];
        if (moment[node] > peak.value) {
            peak.value = moment[node];
            peak.depth = ext(sliceHeight) * k;
        }
    }

    solution.anchorForce = anchorForce;
    solution.maxMoment = peak.value;
    solution.maxMomentDepth = peak.depth;
    solution.toeShear = shear[toe];
    solution.toeMoment = moment[toe];
    return solution;
}

PileSolution PileAnalysis::solveOptimized() {
    computeNetPressure();
    integrateDiagrams();
    unloaded = diagrams;
    const float toeNode = findEmbedment();
    return solvePile(toeNode);
}

PileSolution PileAnalysis::solveTrial(float length) {
    std::memcpy(diagrams.netPressure, unloaded.netPressure, sizeof diagrams.netPressure);
    std::memcpy(diagrams.shear, unloaded.shear, sizeof diagrams.shear);
    std::memcpy(diagrams.moment, unloaded.moment, sizeof diagrams.moment);
    const float n = ext(length) / sliceHeight;
    return solvePile(n);
}
