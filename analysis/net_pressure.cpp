// The pressures on the wall at each node, from one march down the profile:
// on the left (passive) side the pore pressure and the passive earth
// pressure, on the right (retained) side the pore pressure and the active
// earth pressure, cut at zero. The net pressure of the analysis is the
// right total minus the left total; the outputs that show a checker where
// it comes from take the four pressures themselves (side_pressures.h).
#include <cmath>

#include "analysis/numbers.h"
#include "analysis/numeric_mode.h"
#include "analysis/side_pressures.h"
#include "analysis/steps.h"

namespace palancola {

// Westergaard's 7/8, exact in a single.
constexpr float WESTERGAARD_FACTOR = 0.875f;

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

// One side at a node: the vertical stress grows by the slice's weight, the
// pore pressure is that of the water above the node, and the effective
// stress is the vertical stress less the pore pressure.
//
// Above the water table the pore pressure is +0, and σv − (+0) rounded to
// single is σv to the bit, so the subtraction is not made there. A finite
// nonzero σv is exact as it is; +0 − (+0) is +0 and −0 − (+0) is −0 in
// round to nearest, the mode the analysis sets; an infinity stays itself.
// A NaN comes back from an x87 subtraction quieted, but σv here has just
// been stored from an addition, which quiets it already: it is a quiet NaN,
// which the subtraction gives back with its sign and payload. A single
// widened to extended and rounded back is the same single. (The pore
// pressure is still added to the earth pressure, dry or not: there
// +0 + (−0) is +0, and an earth pressure of −0 would keep its sign.)
struct SideAtNode {
    float verticalStress = 0.0f;
    float porePressure = 0.0f;
    float effectiveStress = 0.0f;

    void moveTo(float depth, const SideOfLayer& side) {
        if (depth >= side.waterDepth) {
            porePressure = toSingle((Extended(depth) - side.waterDepth) * WATER_UNIT_WEIGHT);
            verticalStress = toSingle(side.saturatedLoad + verticalStress);
            effectiveStress = toSingle(Extended(verticalStress) - porePressure);
        } else {
            porePressure = 0.0f;
            verticalStress = toSingle(side.dryLoad + verticalStress);
            effectiveStress = verticalStress;
        }
    }
};

// The four pressures at a node.
struct NodePressures {
    float poreLeft, earthLeft;    // kN/m2, the passive side
    float poreRight, earthRight;  // kN/m2, the retained side
};

}  // namespace

// The march down the profile, handing each node from 1 to 1000 its layer
// and its pressures to atNode. It keeps its own running depth and moves
// down at most one layer a node, so a layer thinner than a slice still
// takes one node. Its layer counter, a whole real from 1 that grows by one,
// is held as the integer it names.
//
// A surcharge on the retained side is that side's vertical stress at the
// top of the wall, from which the weight of the slices grows; the front has
// none. Water in front shaken by an earthquake pulls on the wall: the
// front's water pressure there is less by Westergaard's hydrodynamic
// pressure, which the effective stress does not see.
//
// A march without that water is made apart, so that it costs every static
// analysis nothing; each march is a function of its own, taking its
// atNode by value, as the one march before it was: inlined twice into its
// caller, the x87 code of the march takes 3 instructions a node more.
template <bool frontWaterShaken, typename AtNode>
[[gnu::noinline]] static void marchNodes(const ProblemData& problem, const SoilProfile& profile, float sliceHeight,
                                         AtNode atNode) {
    const float frontWaterKh = problem.frontWaterKh;
    const float waterSurface = problem.frontWaterSurface, waterFloor = problem.frontWaterFloor;
    SideAtNode left, right;
    right.verticalStress = problem.surchargeRight;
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
        const float passivePressure =
            toSingle(Extended(left.effectiveStress) * layer.passiveCoefficient + layer.passiveCohesion);
        float activePressure =
            toSingle(Extended(right.effectiveStress) * layer.activeCoefficient - layer.activeCohesion);
        if (!(activePressure >= 0.0f)) activePressure = 0.0f;  // active pressure is cut at zero

        if constexpr (frontWaterShaken) {
            float poreLeft = left.porePressure;
            if (depth >= waterSurface && depth <= waterFloor)
                poreLeft =
                    toSingle(Extended(left.porePressure) -
                             Extended(WESTERGAARD_FACTOR) * frontWaterKh * WATER_UNIT_WEIGHT *
                                 sqrtl((Extended(waterFloor) - waterSurface) * (Extended(depth) - waterSurface)));
            atNode(node, layerIndex, NodePressures{poreLeft, passivePressure, right.porePressure, activePressure});
        } else {
            atNode(node, layerIndex,
                   NodePressures{left.porePressure, passivePressure, right.porePressure, activePressure});
        }
    }
}

template <typename AtNode>
static void marchDownProfile(const ProblemData& problem, const SoilProfile& profile, float sliceHeight,
                             AtNode&& atNode) {
    if (problem.frontWaterKh != 0.0f)
        marchNodes<true>(problem, profile, sliceHeight, atNode);
    else
        marchNodes<false>(problem, profile, sliceHeight, atNode);
}

static float sliceHeightOf(float depthOfProfile) { return toSingle(Extended(depthOfProfile) / SLICE_COUNT); }

void computeNetPressure(const ProblemData& problem, const SoilProfile& profile, AnalysisResults& results) {
    const float depthOfProfile = profileDepth(problem, profile);
    const float sliceHeight = sliceHeightOf(depthOfProfile);
    results.profileDepth = depthOfProfile;
    results.sliceHeight = sliceHeight;

    float* netPressure = results.unloaded.netPressure;
    marchDownProfile(problem, profile, sliceHeight, [netPressure](int node, long, const NodePressures& at) {
        const float totalPressureLeft = toSingle(Extended(at.poreLeft) + at.earthLeft);
        const float totalPressureRight = toSingle(Extended(at.poreRight) + at.earthRight);
        netPressure[node] = toSingle(Extended(totalPressureRight) - totalPressureLeft);
    });
}

SidePressures sidePressures(const ProblemData& problem, const SoilProfile& profile) {
    const NumericMode mode;
    SidePressures sides;
    const float sliceHeight = sliceHeightOf(profileDepth(problem, profile));
    marchDownProfile(problem, profile, sliceHeight, [&sides](int node, long layerIndex, const NodePressures& at) {
        sides.earthLeft[node] = at.earthLeft;
        sides.poreLeft[node] = at.poreLeft;
        sides.earthRight[node] = at.earthRight;
        sides.poreRight[node] = at.poreRight;
        sides.layer[node] = static_cast<int>(layerIndex);
    });
    return sides;
}

}  // namespace palancola
