// The elastic line of a pile: the double integration of the fixed-earth
// test, carried from the toe up to the top of the wall.
#include "analysis/numbers.h"
#include "analysis/steps.h"

namespace palancola {

// The slices are summed as in the embedment search, node k from the one
// above the toe up to node 0:
//
//   slopeSum[k]      = (moment[k] + slopeSum[k + 1]) + moment[k + 1]
//   deflectionSum[k] = (deflectionSum[k + 1] − slopeSum[k]) − slopeSum[k + 1]
//
// The moment is the pile's own diagram after its solution. From the anchor
// node down to the toe that is the search's shifted moment with the same
// anchor force; above the anchor node the anchor force has no lever on the
// wall, and the moment is the unloaded one. At the anchor node the line
// therefore takes the very value of the search's deflection for that toe:
// the same anchor force, the same lever arms (the search's depth of node
// k + 1, sliceHeight × k + sliceHeight, is exact and equal to
// sliceHeight × (k + 1)), the same sums.
void elasticLine(const PileResult& pile, ElasticLine& line) {
    const int toe = pile.toeIndex;
    line.toeIndex = toe;
    if (toe < 0) return;
    const float* moment = pile.moment;
    float* slopeSum = line.slopeSum;
    float* deflectionSum = line.deflectionSum;
    slopeSum[toe] = 0.0f;
    deflectionSum[toe] = 0.0f;
    for (int k = toe - 1; k >= 0; --k) {
        slopeSum[k] = toSingle((Extended(moment[k]) + slopeSum[k + 1]) + moment[k + 1]);
        deflectionSum[k] = toSingle((Extended(deflectionSum[k + 1]) - slopeSum[k]) - slopeSum[k + 1]);
    }
}

}  // namespace palancola
