// The embedment search: the toe of the optimized pile by the fixed-earth
// test of the Blum method.
#include <cstdint>
#include <cstring>

#include "analysis/flag_screening.h"
#include "analysis/numbers.h"
#include "analysis/steps.h"

namespace palancola {

namespace {

// What every trial of one search shares.
struct SearchData {
    float sliceHeight;
    float anchorDepth;
    int anchorNode;
    const float* moment;
    const Extended* leverArm;
};

}  // namespace

static uint32_t bitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The lever arms from the anchor node (which the slice height and the
// anchor depth determine), and their screening sums.
static void formLeverArms(float sliceHeight, float anchorDepth, int anchorNode, LeverArms& levers) {
    for (int node = anchorNode; node < NODE_COUNT; ++node)
        levers.arm[node] = Extended(sliceHeight) * node - anchorDepth;
    formScreeningSums(levers.arm, anchorNode, levers.sums);
    levers.formed = true;
    levers.sliceHeightBits = bitsOf(sliceHeight);
    levers.anchorDepthBits = bitsOf(anchorDepth);
}

// The anchor force that makes the moment vanish at the trial toe.
static float trialAnchorForce(const SearchData& search, int trialToe) {
    const float toeDepth = toSingle(Extended(search.sliceHeight) * trialToe);
    return toSingle((-Extended(search.moment[trialToe])) / (Extended(toeDepth) - search.anchorDepth));
}

// One trial integrated slice by slice from its toe up to the anchor node,
// formula by formula: the slope sum gathers the shifted moment at both ends
// of each slice, the deflection sum the slope sum at both ends. Returns the
// flag, the deflection sum at the anchor node.
//
// The depth of node k + 1 in the lower shifted moment of slice k, formed as
// sliceHeight × k + sliceHeight, is exact and equal to sliceHeight × (k + 1),
// so the lower shifted moment of a slice is the upper one of the slice
// below: each is formed once. Only at node 0 can the two forms differ (an
// infinite slice height), so the top slice takes its lower shifted moment
// from the formula as it stands.
static float integrateTrial(const SearchData& search, int trialToe, float anchorForce, SearchWork& work) {
    const Extended* leverArm = search.leverArm;
    const float* moment = search.moment;
    float* slopeSum = work.slopeSum;
    float* deflectionSum = work.deflectionSum;
    slopeSum[trialToe] = 0.0f;
    deflectionSum[trialToe] = 0.0f;
    float shiftedMomentLower = toSingle(leverArm[trialToe] * anchorForce + moment[trialToe]);
    const int topNode = std::max(search.anchorNode, 1);
    for (int k = trialToe - 1; k >= topNode; --k) {
        const float shiftedMomentUpper = toSingle(leverArm[k] * anchorForce + moment[k]);
        slopeSum[k] = toSingle((Extended(shiftedMomentUpper) + slopeSum[k + 1]) + shiftedMomentLower);
        deflectionSum[k] = toSingle((Extended(deflectionSum[k + 1]) - slopeSum[k]) - slopeSum[k + 1]);
        shiftedMomentLower = shiftedMomentUpper;
    }
    if (search.anchorNode == 0) {
        const float sliceHeight = search.sliceHeight;
        shiftedMomentLower =
            toSingle(((Extended(sliceHeight) * 0.0f + sliceHeight) - search.anchorDepth) * anchorForce + moment[1]);
        const float shiftedMomentUpper = toSingle(leverArm[0] * anchorForce + moment[0]);
        slopeSum[0] = toSingle((Extended(shiftedMomentUpper) + slopeSum[1]) + shiftedMomentLower);
        deflectionSum[0] = toSingle((Extended(deflectionSum[1]) - slopeSum[0]) - slopeSum[1]);
    }
    return deflectionSum[search.anchorNode];
}

// Trial toes from the bottom of the profile up, while the wall held fixed at
// the trial toe still deflects toward the anchor at the anchor node: for each
// trial the anchor force makes the toe moment vanish, and the moment shifted
// by that force is integrated twice from the toe upward. The toe node is the
// one below the trial that ends the search.
//
// A trial whose flag the screening shows positive needs no integration, nor
// does the trial that ends the search when the screening shows its flag
// negative, unless its sums are asked for. The others are integrated: the
// work arrays then hold the sums of the last trial integrated from the
// anchor node to its toe as the formulas give them; below its toe, what
// deeper integrated trials left (where each trial of the formulas as they
// read wrote the 0 at its own toe). Where a lever arm or a moment is not
// finite the screening knows nothing, and every trial is integrated. The
// trial at the anchor node itself has no slice: its flag is the 0 stored at
// its toe, and it always ends the search.
EmbedmentSearchCost findEmbedment(float anchorDepth, const AnalysisResults& results, SearchWork& work,
                                  EndingTrial ending) {
    SearchData search;
    search.sliceHeight = results.sliceHeight;
    search.anchorDepth = anchorDepth;
    search.anchorNode = static_cast<int>(results.anchorNode);
    search.moment = results.unloaded.moment;
    LeverArms& levers = work.leverArms;
    if (!levers.formed || levers.sliceHeightBits != bitsOf(search.sliceHeight) ||
        levers.anchorDepthBits != bitsOf(anchorDepth))
        formLeverArms(search.sliceHeight, anchorDepth, search.anchorNode, levers);
    search.leverArm = levers.arm;

    EmbedmentSearchCost cost;
    ScreeningSums moments;
    formScreeningSums(search.moment, search.anchorNode, moments);
    cost.screened = levers.sums.finite && moments.finite;

    int trialToe = NODE_COUNT - 1;
    for (;; --trialToe) {
        if (trialToe == search.anchorNode) {
            work.slopeSum[trialToe] = 0.0f;
            work.deflectionSum[trialToe] = 0.0f;
            break;
        }
        const float anchorForce = trialAnchorForce(search, trialToe);
        if (cost.screened) {
            const FlagEstimate flag = estimateFlag(levers.sums, moments, search.anchorNode, trialToe, anchorForce);
            if (flag.value > flag.bound) continue;
            if (flag.value < -flag.bound && ending == EndingTrial::toeOnly) break;
        }
        ++cost.integratedTrials;
        if (!(integrateTrial(search, trialToe, anchorForce, work) > 0.0f)) break;
    }

    work.toeNode = toSingle(Extended(1.0f) + trialToe);
    return cost;
}

}  // namespace palancola
