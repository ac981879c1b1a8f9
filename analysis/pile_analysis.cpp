#include "analysis/pile_analysis.h"

#include <cmath>
#include <cstring>
#include <limits>

// Every formula is evaluated in the 80-bit extended format from single
// operands and rounded to single once, when it is stored.
using ext = long double;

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

        float unitWeightLeft, porePressureLeft;
        if (depth >= layer.waterDepthLeft) {
            unitWeightLeft = layer.saturatedWeightLeft;
            porePressureLeft = (ext(depth) - layer.waterDepthLeft) * ext(WATER_UNIT_WEIGHT);
        } else {
            unitWeightLeft = layer.dryWeightLeft;
            porePressureLeft = 0.0f;
        }
        float unitWeightRight, porePressureRight;
        if (depth >= layer.waterDepthRight) {
            unitWeightRight = layer.saturatedWeightRight;
            porePressureRight = (ext(depth) - layer.waterDepthRight) * ext(WATER_UNIT_WEIGHT);
        } else {
            unitWeightRight = layer.dryWeightRight;
            porePressureRight = 0.0f;
        }

        verticalStressLeft = ext(unitWeightLeft) * sliceHeight + verticalStressLeft;
        const float effectiveStressLeft = ext(verticalStressLeft) - porePressureLeft;
        verticalStressRight = ext(unitWeightRight) * sliceHeight + verticalStressRight;
        const float effectiveStressRight = ext(verticalStressRight) - porePressureRight;

        // A negative coefficient gives the square root of a negative number:
        // a NaN, as the masked invalid operation defines it.
        const float passivePressure = ext(effectiveStressLeft) * layer.passiveCoefficient +
                                      sqrtl(layer.passiveCoefficient) * (ext(layer.cohesion) * ext(2.0f));
        float activePressure = ext(effectiveStressRight) * layer.activeCoefficient -
                               sqrtl(layer.activeCoefficient) * (ext(layer.cohesion) * ext(2.0f));
        if (!(activePressure >= 0.0f)) activePressure = 0.0f;  // active pressure is cut at zero

        const float totalPressureLeft = ext(porePressureLeft) + passivePressure;
        const float totalPressureRight = ext(porePressureRight) + activePressure;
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

// Slopes and deflections of one slice, integrating from the toe upward: the
// slope sum gathers the shifted moment at both ends of the slice, the
// deflection sum the slope sum at both ends.
static inline void integrateSlice(NodeDiagrams& d, int node, float shiftedMomentUpper,
                                  float shiftedMomentLower) {
    d.slopeSum[node] = (ext(shiftedMomentUpper) + d.slopeSum[node + 1]) + shiftedMomentLower;
    d.deflectionSum[node] = (ext(d.deflectionSum[node + 1]) - d.slopeSum[node]) - d.slopeSum[node + 1];
}

// The fixed-earth test, trial toe by trial toe from the bottom of the profile
// up: with the anchor force that makes the toe moment vanish, the wall held
// fixed at the trial toe must still deflect toward the anchor at the anchor
// node. The search stops at the first trial where it no longer does.
float PileAnalysis::findEmbedment() {
    const float anchorDepth = problem.anchorDepth;
    const float* moment = diagrams.moment;
    const int lastNode = static_cast<int>(anchorNode);

    // The lever arm of the anchor force about node k, sliceHeight × k −
    // anchorDepth, is the same for every trial: formed once and kept in the
    // extended format, it gives the very value the formula gives. The depth
    // of node k + 1, formed as sliceHeight × k + sliceHeight, is exact too and
    // equal to sliceHeight × (k + 1), so the lower shifted moment of a slice
    // is the upper one of the slice below: it is carried over. Only at node 0
    // can the two forms differ (an infinite slice height), so the top slice
    // takes the formula as it stands.
    ext leverArm[NODE_COUNT];
    float k = 0.0f;
    for (int node = 0; node < NODE_COUNT; ++node, k = ext(1.0f) + k)
        leverArm[node] = ext(sliceHeight) * k - anchorDepth;
    const ext topLowerLeverArm = (ext(sliceHeight) * 0.0f + sliceHeight) - anchorDepth;

    float trialToe = ext(1.0f) + SLICE_COUNT;
    float searchFlag = 1.0f;
    while (searchFlag > 0.0f) {
        trialToe = ext(-1.0f) + trialToe;
        const int toe = static_cast<int>(trialToe);
        const float toeDepth = ext(sliceHeight) * trialToe;
        const float anchorForce = (-ext(moment[toe])) / (ext(toeDepth) - anchorDepth);
        diagrams.slopeSum[toe] = 0.0f;
        diagrams.deflectionSum[toe] = 0.0f;

        float shiftedMomentLower = leverArm[toe] * anchorForce + moment[toe];
        int node = toe - 1;
        for (; node >= lastNode && node >= 1; --node) {
            const float shiftedMomentUpper = leverArm[node] * anchorForce + moment[node];
            integrateSlice(diagrams, node, shiftedMomentUpper, shiftedMomentLower);
            shiftedMomentLower = shiftedMomentUpper;
        }
        if (node == 0 && lastNode == 0) {
            const float shiftedMomentUpper = leverArm[0] * anchorForce + moment[0];
            shiftedMomentLower = topLowerLeverArm * anchorForce + moment[1];
            integrateSlice(diagrams, 0, shiftedMomentUpper, shiftedMomentLower);
        }
        searchFlag = diagrams.deflectionSum[lastNode];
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
