// The steps of one analysis, in the order analyse() takes them. Each reads
// what the steps before it wrote into the results, and nothing else.
#pragma once

#include <cmath>
#include <cstdint>

#include "analysis/flag_screening.h"
#include "analysis/numbers.h"
#include "analysis/results.h"

namespace palancola {

// The lever arm of the anchor force about node k, sliceHeight × k −
// anchorDepth, from the anchor node down, and the screening's sums of them.
// They are the same for every trial and every pile, and for every wall of
// the same slicing and anchor depth: a study of one wall's soils forms them
// once. Kept in the extended format, a lever arm is the very value the
// formula gives.
struct LeverArms {
    // The slice height and the anchor depth they were formed for, bit for
    // bit: with the anchor at +0, a slice height of −0 gives lever arms of
    // −0 where +0 gives +0, and a NaN gives the same ones as itself.
    bool formed = false;
    uint32_t sliceHeightBits = 0, anchorDepthBits = 0;
    Extended arm[NODE_COUNT];
    ScreeningSums sums;
};

// What the embedment search works in. For the trace it leaves the sums of
// the trial that ended it, from the anchor node to that trial's toe, and
// below it the zeros that each deeper trial wrote at its own toe; above the
// anchor node it writes nothing. A caller that analyses many walls keeps
// one from each to the next, for its lever arms.
struct SearchWork {
    float toeNode = 0;  // the optimized toe: one below the trial that ended the search
    LeverArms leverArms;
    float slopeSum[NODE_COUNT];       // scaled integral of the shifted moment, from the toe up
    float deflectionSum[NODE_COUNT];  // scaled double integral: the deflection of the wall fixed at the toe
};

// The net pressure at nodes 1 to 1000, and the slicing of the profile:
// profileDepth, sliceHeight.
void computeNetPressure(const ProblemData& problem, const SoilProfile& profile, AnalysisResults& results);

// Half the height of a slice: the step of the trapezoid rule.
float halfSlice(float sliceHeight);

// The unloaded shear and moment by the trapezoid rule from the top, and the
// anchor node; sets the net pressure at node 0.
void integrateDiagrams(float anchorDepth, AnalysisResults& results);

// What one embedment search cost: the trials it integrated slice by slice
// (it screens the others from sums over the nodes), and whether it could
// screen at all (not when a lever arm or a moment is not finite).
struct EmbedmentSearchCost {
    int integratedTrials = 0;
    bool screened = false;
};

// What the search leaves of the trial that ends it: its toe alone, for the
// analysis, or its sums as well, for the trace.
enum class EndingTrial { toeOnly, withItsSums };

// The optimized toe node by the fixed-earth test, from the unloaded moment;
// leaves it and the work arrays in work, written from the anchor node down
// to the toe of the last trial integrated, and below it where deeper
// trials were integrated.
EmbedmentSearchCost findEmbedment(float anchorDepth, const AnalysisResults& results, SearchWork& work,
                                  EndingTrial ending);

// A pile's own extremes, taken node by node from the top. A node's value
// replaces the one held when it is further out in its own direction; NaNs
// never do, and at equal values the shallower node stays. The moments held
// start at 0, so that only a positive moment (a negative one) is ever held;
// the shear held starts below any magnitude, so that the first one not a
// NaN is.
struct ExtremesScan {
    int positiveNode = -1, negativeNode = -1, shearNode = -1;
    float positive = 0.0f, negative = 0.0f, shearMagnitude = -1.0f;

    void take(int node, float moment, float shear) {
        const float magnitude = std::fabs(shear);
        if (moment > positive) {
            positive = moment;
            positiveNode = node;
        }
        if (moment < negative) {
            negative = moment;
            negativeNode = node;
        }
        if (magnitude > shearMagnitude) {
            shearMagnitude = magnitude;
            shearNode = node;
        }
    }
    // The peaks at the nodes taken, with their depths.
    PileExtremes found(const PileResult& pile, float sliceHeight) const;
};

// The largest moment met so far in the run, and its depth. Every pile
// starts from what the piles before it left: the result blocks show it as
// "Momento massimo".
struct MomentPeak {
    float value = 0;  // kNm/m
    float depth = 0;  // m
};

// What the four piles of a run carry from one to the next, and what they
// share: above the anchor node every pile keeps the unloaded diagrams, so
// the extremes there are taken once.
struct PileRun {
    MomentPeak peak;
    ExtremesScan aboveAnchor;
};

PileRun startPileRun(const AnalysisResults& results);

// One pile from the unloaded diagrams: the anchor force that makes the
// moment vanish at the toe node, added from the anchor node down to the toe
// with the lever arms the search formed; the peak follows the moments it
// reaches.
void solvePile(const AnalysisResults& results, float anchorDepth, const Extended* leverArm, float toeNode, PileRun& run,
               PileResult& pile);

// The elastic line of a pile after its solution, from its own moment
// diagram: written from its toe node up.
void elasticLine(const PileResult& pile, ElasticLine& line);

}  // namespace palancola
