// A pile for a given toe node: the anchor force for which the bending moment
// vanishes at the toe, added to the unloaded diagrams from the anchor node
// down to the toe; then the values of its result block and its own extremes.
#include "analysis/numbers.h"
#include "analysis/steps.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace palancola {

// A toe node past the node arrays (1001 from the search, a trial longer than
// the profile) or not a number has no solution: its values are NaN, the
// peak stays as it was.
void solvePile(const AnalysisResults& results, float anchorDepth, float toeNode, MomentPeak& peak, PileResult& pile) {
    const float sliceHeight = results.sliceHeight;
    float* shear = pile.shear;
    float* moment = pile.moment;
    std::memcpy(shear, results.unloaded.shear, sizeof pile.shear);
    std::memcpy(moment, results.unloaded.moment, sizeof pile.moment);

    PileSolution& solution = pile.solution;
    const float toeDepth = toSingle(Extended(sliceHeight) * toeNode);
    pile.toeNode = toeNode;
    solution.pileLength = toeDepth;

    const long toe = realIndex(toeNode);
    if (toe < 0 || toe > NODE_COUNT - 1) {
        const float noValue = std::numeric_limits<float>::quiet_NaN();
        pile.toeIndex = -1;
        solution.anchorForce = noValue;
        solution.maxMoment = peak.value;
        solution.maxMomentDepth = peak.depth;
        solution.toeShear = noValue;
        solution.toeMoment = noValue;
        pile.extremes = PileExtremes{};
        return;
    }

    const float anchorForce = toSingle((-Extended(moment[toe])) / (Extended(toeDepth) - anchorDepth));
    // From the anchor node down to the toe node itself, also when the toe
    // node is that of a length with a fraction of a slice rounded up.
    const float end = static_cast<float>(toe);
    int node = static_cast<int>(results.anchorNode);
    for (float k = results.anchorNode; k <= end; k = toSingle(Extended(1.0f) + k), ++node) {
        shear[node] = toSingle(Extended(anchorForce) + shear[node]);
        moment[node] = toSingle((Extended(sliceHeight) * k - anchorDepth) * anchorForce + moment[node]);
        if (moment[node] > peak.value) {
            peak.value = moment[node];
            peak.depth = toSingle(Extended(sliceHeight) * k);
        }
    }

    pile.toeIndex = static_cast<int>(toe);
    solution.anchorForce = anchorForce;
    solution.maxMoment = peak.value;
    solution.maxMomentDepth = peak.depth;
    solution.toeShear = shear[toe];
    solution.toeMoment = moment[toe];
    pile.extremes = pileExtremes(pile, sliceHeight);
}

// A node's value replaces the one held when it is further out in its own
// direction; NaNs never do, and at equal values the shallower node stays.
PileExtremes pileExtremes(const PileResult& pile, float sliceHeight) {
    int positiveNode = -1, negativeNode = -1, shearNode = -1;
    for (int node = 0; node <= pile.toeIndex; ++node) {
        const float moment = pile.moment[node];
        const float shear = pile.shear[node];
        if (moment > 0.0f && (positiveNode < 0 || moment > pile.moment[positiveNode])) positiveNode = node;
        if (moment < 0.0f && (negativeNode < 0 || moment < pile.moment[negativeNode])) negativeNode = node;
        if (!std::isnan(shear) && (shearNode < 0 || std::fabs(shear) > std::fabs(pile.shear[shearNode])))
            shearNode = node;
    }
    auto peakAt = [&](const float* values, int node) {
        if (node < 0) return DiagramPeak{};
        return DiagramPeak{true, values[node], nodeDepth(sliceHeight, node)};
    };
    return {peakAt(pile.moment, positiveNode), peakAt(pile.moment, negativeNode), peakAt(pile.shear, shearNode)};
}

}  // namespace palancola
