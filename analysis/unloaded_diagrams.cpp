// Shear and moment of the wall loaded by the net earth pressure alone.
#include "analysis/numbers.h"
#include "analysis/steps.h"

namespace palancola {

float halfSlice(float sliceHeight) { return toSingle(Extended(sliceHeight) / 2.0f); }

// The last node whose depth lies above the anchor, the depth compared
// unrounded: sliceHeight × node, exact in the extended format. With a
// positive slice height the depths grow from node to node, so the nodes
// above the anchor are the first ones, up to the one sought. With a slice
// height of zero, negative or not a number, they are the last ones or none:
// node 1000 decides.
static int anchorNodeOf(float sliceHeight, float anchorDepth) {
    constexpr int LAST = NODE_COUNT - 1;
    if (sliceHeight > 0.0f) {
        int node = 0;
        while (node < LAST && Extended(sliceHeight) * (node + 1) < anchorDepth) ++node;
        return node;
    }
    return Extended(sliceHeight) * LAST < anchorDepth ? LAST : 0;
}

// Trapezoid integration from the top: shear falls where the net pressure is
// positive, the moment is the running integral of the shear.
void integrateDiagrams(float anchorDepth, AnalysisResults& results) {
    const float sliceHeight = results.sliceHeight;
    const float halfStep = halfSlice(sliceHeight);
    float* net = results.unloaded.netPressure;
    float* shear = results.unloaded.shear;
    float* moment = results.unloaded.moment;
    net[0] = 0.0f;
    shear[0] = 0.0f;
    moment[0] = 0.0f;
    for (int node = 1; node < NODE_COUNT; ++node) {
        const float sliceForce = toSingle((Extended(net[node - 1]) + net[node]) * halfStep);
        shear[node] = toSingle(Extended(shear[node - 1]) - sliceForce);
        moment[node] = toSingle((Extended(shear[node - 1]) + shear[node]) * halfStep + moment[node - 1]);
    }
    results.anchorNode = static_cast<float>(anchorNodeOf(sliceHeight, anchorDepth));
}

}  // namespace palancola
