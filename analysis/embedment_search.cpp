// The embedment search: the toe of the optimized pile by the fixed-earth
// test of the Blum method.
#include "analysis/numbers.h"
#include "analysis/steps.h"

#include <cstddef>

// The sums of one trial toe, and the anchor force that makes its toe moment
// vanish. The search works on a few of these at once and hands the sums of
// the trial that ends it to the results.
struct TrialSums {
    float slopeSum[NODE_COUNT];
    float deflectionSum[NODE_COUNT];
    float shiftedMoment[NODE_COUNT];
    float anchorForce;
};

// One slice of the double integration of a trial, at node k, upward:
//
//   shiftedMoment[k] = leverArm[k] × anchorForce + moment[k]
//   slopeSum[k]      = (shiftedMoment[k] + slopeSum[k + 1]) + shiftedMoment[k + 1]
//   deflectionSum[k] = (deflectionSum[k + 1] − slopeSum[k]) − slopeSum[k + 1]
//
// Each line is one load, two x87 operations with a single operand from
// memory, evaluated in the extended format, and one store that rounds to
// single. The slice runs some 320 000 times in a search, so it is written
// for the x87 unit directly; the lever arm of node k waits in st(0).
#define INTEGRATE_SLICE(trial)                                                  \
    "fld %%st(0)\n\t"                                                           \
    "fmuls %c[force]+%c[" trial "](%[trials])\n\t"                              \
    "fadds (%[moment],%[k],4)\n\t"                                              \
    "fstps %c[shifted]+%c[" trial "](%[trials],%[k],4)\n\t"                     \
    "flds %c[shifted]+%c[" trial "](%[trials],%[k],4)\n\t"                      \
    "fadds 4+%c[slope]+%c[" trial "](%[trials],%[k],4)\n\t"                     \
    "fadds 4+%c[shifted]+%c[" trial "](%[trials],%[k],4)\n\t"                   \
    "fstps %c[slope]+%c[" trial "](%[trials],%[k],4)\n\t"                       \
    "flds 4+%c[deflection]+%c[" trial "](%[trials],%[k],4)\n\t"                 \
    "fsubs %c[slope]+%c[" trial "](%[trials],%[k],4)\n\t"                       \
    "fsubs 4+%c[slope]+%c[" trial "](%[trials],%[k],4)\n\t"                     \
    "fstps %c[deflection]+%c[" trial "](%[trials],%[k],4)\n\t"

// Slices from node fromNode up to node toNode. Each slice of a trial waits
// for the rounded sums of the slice below; trials side by side, which do
// not depend on each other, keep the unit busy meanwhile.
#define INTEGRATE_UPWARD(slices)                                                                           \
    if (fromNode < toNode) return;                                                                         \
    const Extended* lever = leverArm + fromNode;                                                                \
    long k = fromNode;                                                                                     \
    __asm__ volatile("1:\n\t"                                                                              \
                     "fldt (%[lever])\n\t" slices "fstp %%st(0)\n\t"                                       \
                     "subq $16, %[lever]\n\t"                                                              \
                     "subq $1, %[k]\n\t"                                                                   \
                     "cmpq %[to], %[k]\n\t"                                                                \
                     "jge 1b"                                                                              \
                     : [lever] "+&r"(lever), [k] "+&r"(k)                                                  \
                     : [trials] "r"(trials), [moment] "r"(moment), [to] "r"(toNode),                       \
                       [force] "i"(offsetof(TrialSums, anchorForce)),                                      \
                       [shifted] "i"(offsetof(TrialSums, shiftedMoment)),                                  \
                       [slope] "i"(offsetof(TrialSums, slopeSum)),                                         \
                       [deflection] "i"(offsetof(TrialSums, deflectionSum)), [t0] "i"(0),                  \
                       [t1] "i"(sizeof(TrialSums)), [t2] "i"(2 * sizeof(TrialSums)),                       \
                       [t3] "i"(3 * sizeof(TrialSums))                                                     \
                     : "memory", "cc", "st", "st(1)")

// As many trials as integrateUpwardSideBySide takes slices of at a time.
constexpr int TRIALS_SIDE_BY_SIDE = 4;

static void integrateUpward(TrialSums* trials, const Extended* leverArm, const float* moment, long fromNode,
                            long toNode) {
    INTEGRATE_UPWARD(INTEGRATE_SLICE("t0"));
}

static void integrateUpwardSideBySide(TrialSums* trials, const Extended* leverArm, const float* moment, long fromNode,
                                      long toNode) {
    INTEGRATE_UPWARD(INTEGRATE_SLICE("t0") INTEGRATE_SLICE("t1") INTEGRATE_SLICE("t2") INTEGRATE_SLICE("t3"));
}

// Trial toes from the bottom of the profile up, while the wall held fixed at
// the trial toe still deflects toward the anchor at the anchor node. For
// each trial the anchor force makes the toe moment vanish; the moment
// shifted by that force is integrated twice from the toe upward: the slope
// sum gathers the shifted moment at both ends of each slice, the deflection
// sum the slope sum at both ends. The toe node is the one below the trial
// that ends the search.
void findEmbedment(float anchorDepth, AnalysisResults& results) {
    const float sliceHeight = results.sliceHeight;
    const float* moment = results.unloaded.moment;
    const int lastNode = static_cast<int>(results.anchorNode);
    const int firstNode = lastNode > 0 ? lastNode : 1;

    // The lever arm of the anchor force about node k, sliceHeight × k −
    // anchorDepth, is the same for every trial: formed once and kept in the
    // extended format, it is the very value the formula gives. The depth of
    // node k + 1, formed as sliceHeight × k + sliceHeight, is exact and equal
    // to sliceHeight × (k + 1), so the lower shifted moment of a slice is the
    // upper one of the slice below: each is formed once per trial. Only at
    // node 0 can the two forms differ (an infinite slice height), so the top
    // slice takes its lower shifted moment from the formula as it stands.
    Extended leverArm[NODE_COUNT];
    float k = 0.0f;
    for (int node = 0; node < NODE_COUNT; ++node, k = toSingle(Extended(1.0f) + k))
        leverArm[node] = Extended(sliceHeight) * k - anchorDepth;

    auto startTrial = [&](TrialSums& sums, float trialToe) {
        const int toe = static_cast<int>(trialToe);
        const float toeDepth = toSingle(Extended(sliceHeight) * trialToe);
        sums.anchorForce = toSingle((-Extended(moment[toe])) / (Extended(toeDepth) - anchorDepth));
        sums.slopeSum[toe] = 0.0f;
        sums.deflectionSum[toe] = 0.0f;
        sums.shiftedMoment[toe] = toSingle(leverArm[toe] * sums.anchorForce + moment[toe]);
    };
    auto searchFlag = [&](TrialSums& sums, float trialToe) {
        if (lastNode == 0 && trialToe > 0.0f) {
            const float shiftedMomentLower =
                toSingle(((Extended(sliceHeight) * 0.0f + sliceHeight) - anchorDepth) * sums.anchorForce + moment[1]);
            sums.shiftedMoment[0] = toSingle(leverArm[0] * sums.anchorForce + moment[0]);
            sums.slopeSum[0] = toSingle((Extended(sums.shiftedMoment[0]) + sums.slopeSum[1]) + shiftedMomentLower);
            sums.deflectionSum[0] = toSingle((Extended(sums.deflectionSum[1]) - sums.slopeSum[0]) - sums.slopeSum[1]);
        }
        return sums.deflectionSum[lastNode];
    };

    TrialSums trials[TRIALS_SIDE_BY_SIDE];
    const TrialSums* last = nullptr;
    float trialToe = toSingle(Extended(1.0f) + SLICE_COUNT);
    while (!last) {
        float toes[TRIALS_SIDE_BY_SIDE];
        toes[0] = toSingle(Extended(-1.0f) + trialToe);
        const int node = static_cast<int>(toes[0]);
        if (node - TRIALS_SIDE_BY_SIDE >= firstNode) {
            // The next trials side by side. The deeper ones first take,
            // each alone, the slices above their toes that lie below the
            // shallowest toe.
            for (int i = 1; i < TRIALS_SIDE_BY_SIDE; ++i) toes[i] = toSingle(Extended(-1.0f) + toes[i - 1]);
            for (int i = 0; i < TRIALS_SIDE_BY_SIDE; ++i) {
                startTrial(trials[i], toes[i]);
                integrateUpward(&trials[i], leverArm, moment, node - i - 1, node - TRIALS_SIDE_BY_SIDE + 1);
            }
            integrateUpwardSideBySide(trials, leverArm, moment, node - TRIALS_SIDE_BY_SIDE, firstNode);
            for (int i = 0; i < TRIALS_SIDE_BY_SIDE && !last; ++i) {
                trialToe = toes[i];
                if (!(searchFlag(trials[i], toes[i]) > 0.0f)) last = &trials[i];
            }
        } else {
            trialToe = toes[0];
            startTrial(trials[0], trialToe);
            integrateUpward(&trials[0], leverArm, moment, node - 1, firstNode);
            if (!(searchFlag(trials[0], trialToe) > 0.0f)) last = &trials[0];
        }
    }

    // What the search leaves in the work arrays: the sums of its last trial
    // from the anchor node to its toe, and below its toe the zeros that each
    // deeper trial wrote at its own toe.
    const int toe = static_cast<int>(trialToe);
    for (int node = lastNode; node < NODE_COUNT; ++node) {
        results.search.slopeSum[node] = node <= toe ? last->slopeSum[node] : 0.0f;
        results.search.deflectionSum[node] = node <= toe ? last->deflectionSum[node] : 0.0f;
    }
    results.search.toeNode = toSingle(Extended(1.0f) + trialToe);
}

