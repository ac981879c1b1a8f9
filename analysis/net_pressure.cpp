// The net earth pressure on the wall at each node: pore pressure plus earth
// pressure on the right (retained) side, minus the same on the left
// (passive) side.
#include "analysis/numbers.h"
#include "analysis/steps.h"

#include <cmath>

namespace palancola {

// One side of the wall at a node: the unit weight of the slice above the
// node and the pore pressure at it. A node at or below the side's water
// table is saturated.
struct SideAtNode {
    float unitWeight;
    float porePressure;
};

static SideAtNode sideAtNode(float depth, float waterDepth, float dryWeight, float saturatedWeight) {
    if (depth >= waterDepth) return {saturatedWeight, toSingle((Extended(depth) - waterDepth) * WATER_UNIT_WEIGHT)};
    return {dryWeight, 0.0f};
}

// The march keeps its own running depth and moves down at most one layer a
// node, so a layer thinner than a slice still takes one node.
void computeNetPressure(const ProblemData& problem, const SoilProfile& profile, AnalysisResults& results) {
    const float depthOfProfile = profileDepth(problem, profile);
    const float sliceHeight = toSingle(Extended(depthOfProfile) / SLICE_COUNT);
    results.profileDepth = depthOfProfile;
    results.sliceHeight = sliceHeight;

    float* netPressure = results.unloaded.netPressure;
    float verticalStressLeft = 0.0f;
    float verticalStressRight = 0.0f;
    float layerIndex = 1.0f;
    float depth = 0.0f;
    int node = 1;
    for (float k = 1.0f; k <= SLICE_COUNT; k = toSingle(Extended(1.0f) + k), ++node) {
        depth = toSingle(Extended(sliceHeight) + depth);
        if (depth > bottomDepthAt(profile, realIndex(layerIndex))) layerIndex = toSingle(Extended(1.0f) + layerIndex);
        const SoilLayer& layer = layerAt(profile, realIndex(layerIndex));

        const SideAtNode left = sideAtNode(depth, layer.waterDepthLeft, layer.dryWeightLeft, layer.saturatedWeightLeft);
        const SideAtNode right =
            sideAtNode(depth, layer.waterDepthRight, layer.dryWeightRight, layer.saturatedWeightRight);
        verticalStressLeft = toSingle(Extended(left.unitWeight) * sliceHeight + verticalStressLeft);
        const float effectiveStressLeft = toSingle(Extended(verticalStressLeft) - left.porePressure);
        verticalStressRight = toSingle(Extended(right.unitWeight) * sliceHeight + verticalStressRight);
        const float effectiveStressRight = toSingle(Extended(verticalStressRight) - right.porePressure);

        // A negative coefficient gives the square root of a negative number:
        // a NaN, as the masked invalid operation defines it.
        const float passivePressure = toSingle(Extended(effectiveStressLeft) * layer.passiveCoefficient +
                                               sqrtl(layer.passiveCoefficient) * (Extended(layer.cohesion) * 2.0f));
        float activePressure = toSingle(Extended(effectiveStressRight) * layer.activeCoefficient -
                                        sqrtl(layer.activeCoefficient) * (Extended(layer.cohesion) * 2.0f));
        if (!(activePressure >= 0.0f)) activePressure = 0.0f;  // active pressure is cut at zero

        const float totalPressureLeft = toSingle(Extended(left.porePressure) + passivePressure);
        const float totalPressureRight = toSingle(Extended(right.porePressure) + activePressure);
        netPressure[node] = toSingle(Extended(totalPressureRight) - totalPressureLeft);
    }
}

}  // namespace palancola
