// Shear and moment of the wall loaded by the net earth pressure alone.
#include "analysis/numbers.h"
#include "analysis/steps.h"

namespace palancola {

float halfSlice(float sliceHeight) { return toSingle(Extended(sliceHeight) / 2.0f); }

// Trapezoid integration from the top: shear falls where the net pressure is
// positive, the moment is the running integral of the shear. The anchor node
// is the last node whose depth lies above the anchor.
void integrateDiagrams(float anchorDepth, AnalysisResults& results) {
    const float sliceHeight = results.sliceHeight;
    const float halfStep = halfSlice(sliceHeight);
    float* net = results.unloaded.netPressure;
    float* shear = results.unloaded.shear;
    float* moment = results.unloaded.moment;
    net[0] = 0.0f;
    shear[0] = 0.0f;
    moment[0] = 0.0f;
    float anchorNode = 0.0f;
    int node = 1;
    for (float k = 1.0f; k <= SLICE_COUNT; k = toSingle(Extended(1.0f) + k), ++node) {
        const float sliceForce = toSingle((Extended(net[node - 1]) + net[node]) * halfStep);
        // The node depth is compared unrounded: exact in the extended format.
        if (Extended(sliceHeight) * k < anchorDepth) anchorNode = k;
        shear[node] = toSingle(Extended(shear[node - 1]) - sliceForce);
        moment[node] = toSingle((Extended(shear[node - 1]) + shear[node]) * halfStep + moment[node - 1]);
    }
    results.anchorNode = anchorNode;
}

}  // namespace palancola
