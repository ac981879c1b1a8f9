// The net earth pressure on the wall at each node: pore pressure plus earth
// pressure on the right (retained) side, minus the same on the left
// (passive) side.
#include "analysis/numbers.h"
#include "analysis/steps.h"

#include <cmath>

namespace palancola {

namespace {

// One side of the wall in one layer: its water table, and the weight of a
// slice above a node, dry or saturated. A node at or below the water table
// is saturated. The unit weight times the slice height, a product of two
// singles, is exact in the extended format: formed once for the layer, it
// is the very value the formula of the vertical stress forms at each node.
struct SideOfLayer {
    float waterDepth;
    Extended dryLoad;
    Extended saturatedLoad;
};

// The earth pressure coefficients of a layer, and the cohesion's share of
// the earth pressures: 2c·√Kp on the passive side, 2c·√Ka on the active
// side, the same at every node of it, kept in the extended format as the
// formulas form them. A negative coefficient gives the square root of a
// negative number: a NaN, as the masked invalid operation defines it.
struct LayerAtNodes {
    SideOfLayer left, right;
    float passiveCoefficient, activeCoefficient;
    Extended passiveCohesion, activeCohesion;
};

}  // namespace

static LayerAtNodes layerAtNodes(const SoilLayer& layer, float sliceHeight) {
    return {{layer.waterDepthLeft, Extended(layer.dryWeightLeft) * sliceHeight,
             Extended(layer.saturatedWeightLeft) * sliceHeight},
            {layer.waterDepthRight, Extended(layer.dryWeightRight) * sliceHeight,
             Extended(layer.saturatedWeightRight) * sliceHeight},
            layer.passiveCoefficient,
            layer.activeCoefficient,
            sqrtl(layer.passiveCoefficient) * (Extended(layer.cohesion) * 2.0f),
            sqrtl(layer.activeCoefficient) * (Extended(layer.cohesion) * 2.0f)};
}

namespace {

// One side at a node: the vertical stress grows by the slice's weight, and
// the pore pressure is that of the water above the node.
struct SideAtNode {
    float verticalStress = 0.0f;
    float porePressure = 0.0f;

    void moveTo(float depth, const SideOfLayer& side) {
        if (depth >= side.waterDepth) {
            porePressure = toSingle((Extended(depth) - side.waterDepth) * WATER_UNIT_WEIGHT);
            verticalStress = toSingle(side.saturatedLoad + verticalStress);
        } else {
            porePressure = 0.0f;
            verticalStress = toSingle(side.dryLoad + verticalStress);
        }
    }
    float effectiveStress() const { return toSingle(Extended(verticalStress) - porePressure); }
};

}  // namespace

// The march keeps its own running depth and moves down at most one layer a
// node, so a layer thinner than a slice still takes one node. Its layer
// counter, a whole real from 1 that grows by one, is held as the integer it
// names.
void computeNetPressure(const ProblemData& problem, const SoilProfile& profile, AnalysisResults& results) {
    const float depthOfProfile = profileDepth(problem, profile);
    const float sliceHeight = toSingle(Extended(depthOfProfile) / SLICE_COUNT);
    results.profileDepth = depthOfProfile;
    results.sliceHeight = sliceHeight;

    float* netPressure = results.unloaded.netPressure;
    SideAtNode left, right;
    long layerIndex = 1;
    float layerBottom = bottomDepthAt(profile, layerIndex);
    LayerAtNodes layer = layerAtNodes(layerAt(profile, layerIndex), sliceHeight);
    float depth = 0.0f;
    for (int node = 1; node < NODE_COUNT; ++node) {
        depth = toSingle(Extended(sliceHeight) + depth);
        if (depth > layerBottom) {
            ++layerIndex;
            layerBottom = bottomDepthAt(profile, layerIndex);
            layer = layerAtNodes(layerAt(profile, layerIndex), sliceHeight);
        }
        left.moveTo(depth, layer.left);
        right.moveTo(depth, layer.right);
        const float effectiveStressLeft = left.effectiveStress();
        const float effectiveStressRight = right.effectiveStress();

        const float passivePressure =
            toSingle(Extended(effectiveStressLeft) * layer.passiveCoefficient + layer.passiveCohesion);
        float activePressure =
            toSingle(Extended(effectiveStressRight) * layer.activeCoefficient - layer.activeCohesion);
        if (!(activePressure >= 0.0f)) activePressure = 0.0f;  // active pressure is cut at zero

        const float totalPressureLeft = toSingle(Extended(left.porePressure) + passivePressure);
        const float totalPressureRight = toSingle(Extended(right.porePressure) + activePressure);
        netPressure[node] = toSingle(Extended(totalPressureRight) - totalPressureLeft);
    }
}

}  // namespace palancola
