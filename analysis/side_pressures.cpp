// The march of the net pressure, keeping each side's two pressures instead
// of their difference: the same running depth, the same layer index moving
// down at most one layer a node, the same formulas rounded where they are.
#include "analysis/side_pressures.h"

#include <cmath>

#include "analysis/numbers.h"
#include "analysis/numeric_mode.h"

namespace palancola {

namespace {

struct SideAtNode {
    float unitWeight;
    float porePressure;
};

}  // namespace

static SideAtNode sideAtNode(float depth, float waterDepth, float dryWeight, float saturatedWeight) {
    // A depth equal to the water depth already counts as under water, with a pore pressure of 0
    // there. A NaN water depth fails the comparison, which leaves the dry weight and no pore
    // pressure.
    if (depth >= waterDepth) return {saturatedWeight, toSingle((Extended(depth) - waterDepth) * WATER_UNIT_WEIGHT)};
    return {dryWeight, 0.0f};
}

SidePressures sidePressures(const ProblemData& problem, const SoilProfile& profile) {
    const NumericMode mode;
    SidePressures sides;
    const float sliceHeight = toSingle(Extended(profileDepth(problem, profile)) / SLICE_COUNT);
    float verticalStressLeft = 0.0f;
    float verticalStressRight = 0.0f;
    float layerIndex = 1.0f;
    float depth = 0.0f;
    int node = 1;
    for (float k = 1.0f; k <= SLICE_COUNT; k = toSingle(Extended(1.0f) + k), ++node) {
        // Summed and rounded slice by slice, so deep nodes can differ in the last bits from
        // sliceHeight times node.
        depth = toSingle(Extended(sliceHeight) + depth);
        // A node exactly on a layer's bottom still belongs to that layer. Where several layers end
        // within one slice, the index catches up one node at a time.
        if (depth > bottomDepthAt(profile, realIndex(layerIndex))) layerIndex = toSingle(Extended(1.0f) + layerIndex);
        const SoilLayer& layer = layerAt(profile, realIndex(layerIndex));

        const SideAtNode left = sideAtNode(depth, layer.waterDepthLeft, layer.dryWeightLeft, layer.saturatedWeightLeft);
        const SideAtNode right =
            sideAtNode(depth, layer.waterDepthRight, layer.dryWeightRight, layer.saturatedWeightRight);
        // The whole slice takes the unit weight found at its lower node, even when the water table
        // or a layer boundary crosses it: 18 kN/m3 over 0.02 m adds 0.36 kN/m2.
        verticalStressLeft = toSingle(Extended(left.unitWeight) * sliceHeight + verticalStressLeft);
        const float effectiveStressLeft = toSingle(Extended(verticalStressLeft) - left.porePressure);
        verticalStressRight = toSingle(Extended(right.unitWeight) * sliceHeight + verticalStressRight);
        const float effectiveStressRight = toSingle(Extended(verticalStressRight) - right.porePressure);

        const float passivePressure = toSingle(Extended(effectiveStressLeft) * layer.passiveCoefficient +
                                               sqrtl(layer.passiveCoefficient) * (Extended(layer.cohesion) * 2.0f));
        float activePressure = toSingle(Extended(effectiveStressRight) * layer.activeCoefficient -
                                        sqrtl(layer.activeCoefficient) * (Extended(layer.cohesion) * 2.0f));
        // Written as a negated test so that a NaN also becomes 0. With an effective stress of 10,
        // a coefficient of 0.25 and a cohesion of 5, the formula gives 2.5 - 0.5 × 10 = -2.5,
        // which is cut to 0.
        if (!(activePressure >= 0.0f)) activePressure = 0.0f;

        sides.earthLeft[node] = passivePressure;
        sides.poreLeft[node] = left.porePressure;
        sides.earthRight[node] = activePressure;
        sides.poreRight[node] = right.porePressure;
        sides.layer[node] = static_cast<int>(realIndex(layerIndex));
    }
    return sides;
}

}  // namespace palancola
