// A pile for a given toe node: the anchor force for which the bending moment
// vanishes at the toe, added to the unloaded diagrams from the anchor node
// down to the toe; then the values of its result block and its own extremes.
#include "analysis/numbers.h"
#include "analysis/steps.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

namespace palancola {

PileRun startPileRun(const AnalysisResults& results) {
    PileRun run;
    const int anchorNode = static_cast<int>(results.anchorNode);
    for (int node = 0; node < anchorNode; ++node)
        run.aboveAnchor.take(node, results.unloaded.moment[node], results.unloaded.shear[node]);
    return run;
}

// A toe node past the node arrays (1001 from the search, a trial longer than
// the profile) or not a number has no solution: its values are NaN, the
// peak stays as it was.
void solvePile(const AnalysisResults& results, float anchorDepth, const Extended* leverArm, float toeNode, PileRun& run,
               PileResult& pile) {
    MomentPeak& peak = run.peak;
    const float sliceHeight = results.sliceHeight;
    const float* unloadedShear = results.unloaded.shear;
    const float* unloadedMoment = results.unloaded.moment;
    float* shear = pile.shear;
    float* moment = pile.moment;

    PileSolution& solution = pile.solution;
    const float toeDepth = toSingle(Extended(sliceHeight) * toeNode);
    pile.toeNode = toeNode;
    solution.pileLength = toeDepth;

    const long toe = realIndex(toeNode);
    if (toe < 0 || toe > NODE_COUNT - 1) {
        const float noValue = std::numeric_limits<float>::quiet_NaN();
        std::memcpy(shear, unloadedShear, sizeof pile.shear);
        std::memcpy(moment, unloadedMoment, sizeof pile.moment);
        pile.toeIndex = -1;
        solution.anchorForce = noValue;
        solution.maxMoment = peak.value;
        solution.maxMomentDepth = peak.depth;
        solution.toeShear = noValue;
        solution.toeMoment = noValue;
        pile.extremes = PileExtremes{};
        return;
    }

    const float anchorForce = toSingle((-Extended(unloadedMoment[toe])) / (Extended(toeDepth) - anchorDepth));
    // The pile keeps the unloaded diagrams above the anchor node and below
    // its toe; from the anchor node down to the toe they are loaded.
    const int anchorNode = static_cast<int>(results.anchorNode);
    const int loadedFrom = std::min(anchorNode, static_cast<int>(toe) + 1);
    const std::size_t above = static_cast<std::size_t>(loadedFrom) * sizeof(float);
    const std::size_t below = static_cast<std::size_t>(NODE_COUNT - 1 - toe) * sizeof(float);
    std::memcpy(shear, unloadedShear, above);
    std::memcpy(moment, unloadedMoment, above);
    std::memcpy(shear + toe + 1, unloadedShear + toe + 1, below);
    std::memcpy(moment + toe + 1, unloadedMoment + toe + 1, below);
    // The extremes are taken as the diagrams are formed: above the anchor
    // node the unloaded values, from it down to the toe node itself the
    // loaded ones, also when the toe node is that of a length with a
    // fraction of a slice rounded up.
    ExtremesScan extremes = run.aboveAnchor;
    if (toe < anchorNode) {
        extremes = {};
        for (int node = 0; node <= toe; ++node) extremes.take(node, moment[node], shear[node]);
    }
    // The depth of a new peak is formed once, for the last node that
    // raised it.
    int peakNode = -1;
    for (int node = anchorNode; node <= toe; ++node) {
        shear[node] = toSingle(Extended(anchorForce) + unloadedShear[node]);
        moment[node] = toSingle(leverArm[node] * anchorForce + unloadedMoment[node]);
        if (moment[node] > peak.value) {
            peak.value = moment[node];
            peakNode = node;
        }
        extremes.take(node, moment[node], shear[node]);
    }
    if (peakNode >= 0) peak.depth = toSingle(Extended(sliceHeight) * peakNode);

    pile.toeIndex = static_cast<int>(toe);
    solution.anchorForce = anchorForce;
    solution.maxMoment = peak.value;
    solution.maxMomentDepth = peak.depth;
    solution.toeShear = shear[toe];
    solution.toeMoment = moment[toe];
    pile.extremes = extremes.found(pile, sliceHeight);
}

PileExtremes ExtremesScan::found(const PileResult& pile, float sliceHeight) const {
    auto peakAt = [&](const float* values, int node) {
        if (node < 0) return DiagramPeak{};
        return DiagramPeak{true, values[node], nodeDepth(sliceHeight, node)};
    };
    return {peakAt(pile.moment, positiveNode), peakAt(pile.moment, negativeNode), peakAt(pile.shear, shearNode)};
}

}  // namespace palancola
