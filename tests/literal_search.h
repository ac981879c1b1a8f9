// The fixed-earth test of the embedment search as its formulas read, the
// reference the search is held against.
#pragma once

#include <vector>

#include "analysis/analysis.h"
#include "analysis/numbers.h"

namespace palancola {

// The fixed-earth test written out formula by formula, one trial at a time,
// keeping every trial's anchor force and deflection at the anchor node.
struct LiteralSearch {
    std::vector<float> anchorForces, searchFlags;
    float toeNode = 0;
    float slopeSum[NODE_COUNT] = {}, deflectionSum[NODE_COUNT] = {};

    LiteralSearch(const AnalysisResults& a, float d) {
        const float* moment = a.unloaded.moment;
        const float h = a.sliceHeight;
        float trialToe = toSingle(Extended(1.0f) + SLICE_COUNT), searchFlag = 1.0f;
        while (searchFlag > 0.0f) {
            trialToe = toSingle(Extended(-1.0f) + trialToe);
            const long t = realIndex(trialToe);
            const float toeDepth = toSingle(Extended(h) * trialToe);
            const float anchorForce = toSingle((-Extended(moment[t])) / (Extended(toeDepth) - d));
            slopeSum[t] = 0.0f;
            deflectionSum[t] = 0.0f;
            for (float k = toSingle(Extended(-1.0f) + trialToe); k >= a.anchorNode; k = toSingle(Extended(-1.0f) + k)) {
                const long i = realIndex(k), below = realIndex(toSingle(Extended(1.0f) + k));
                const float upper = toSingle((Extended(h) * k - d) * anchorForce + moment[i]);
                const float lower = toSingle(((Extended(h) * k + h) - d) * anchorForce + moment[below]);
                slopeSum[i] = toSingle((Extended(upper) + slopeSum[below]) + lower);
                deflectionSum[i] = toSingle((Extended(deflectionSum[below]) - slopeSum[i]) - slopeSum[below]);
            }
            searchFlag = deflectionSum[realIndex(a.anchorNode)];
            anchorForces.push_back(anchorForce);
            searchFlags.push_back(searchFlag);
        }
        toeNode = toSingle(Extended(1.0f) + trialToe);
    }
};

}  // namespace palancola
