// The results of one analysis as plain data: the slicing, the diagrams of
// the wall under the net pressure alone, and the four piles.
#pragma once

#include "analysis/problem.h"

namespace palancola {

constexpr int NODE_COUNT = 1001;  // nodes 0 (top of the wall) to 1000
static_assert(NODE_COUNT == static_cast<int>(SLICE_COUNT) + 1, "a node at the top and one below each slice");

// The six values of a result block, in the order they are shown.
struct PileSolution {
    float pileLength = 0;      // m, depth of the toe
    float anchorForce = 0;     // kN/m
    float maxMoment = 0;       // kNm/m, largest moment met so far in the run
    float maxMomentDepth = 0;  // m
    float toeShear = 0;        // kN/m
    float toeMoment = 0;       // kNm/m
};

// The largest value of one kind on a pile's own diagram and the depth of its
// node; not found when the diagram holds no such value (no positive moment,
// say, or no solution at all).
struct DiagramPeak {
    bool found = false;
    float value = 0;
    float depth = 0;  // m
};

// A pile's own extremes between the top and its toe node; at equal values
// the shallowest node. Unlike maxMoment, they owe nothing to other piles.
struct PileExtremes {
    DiagramPeak positiveMoment;  // largest moment above 0
    DiagramPeak negativeMoment;  // most negative moment
    DiagramPeak shear;           // largest shear in absolute value, with its sign
};

// One pile after its solution.
struct PileResult {
    PileSolution solution;
    // The toe as the analysis forms it: the node of the search for the
    // optimized pile, length / sliceHeight for a trial (with its fraction).
    float toeNode = 0;
    // The node the toe values are read at, and the last the anchor force
    // reaches; -1 when the toe lies outside the nodes: no solution.
    int toeIndex = -1;
    PileExtremes extremes;
    // The diagrams with the anchor force added; meaningful from node 0 to
    // toeIndex, below it the unloaded values.
    float shear[NODE_COUNT];   // kN/m
    float moment[NODE_COUNT];  // kNm/m
};

// The wall loaded by the net earth pressure alone, as computed from the
// profile.
struct UnloadedDiagrams {
    float netPressure[NODE_COUNT];  // kN/m2, right-side total minus left-side total
    float shear[NODE_COUNT];        // kN/m
    float moment[NODE_COUNT];       // kNm/m
};

// The deflected line of a pile held fixed at its toe, as the fixed-earth
// test forms it: the moment summed twice from the toe upward, here from the
// toe node up to node 0. The scale is that of the search's work arrays (the
// flexural stiffness left out), so only the shape has a meaning: the
// deflection is 0 at the toe with no slope there, and about 0 at the anchor
// when the toe is the optimized one.
struct ElasticLine {
    int toeIndex = -1;  // the pile's toe node; -1 when the pile has no solution
    // From node 0 to toeIndex; below it nothing is written.
    float slopeSum[NODE_COUNT];       // 2 / sliceHeight times the integral of the moment from the toe
    float deflectionSum[NODE_COUNT];  // -4 / sliceHeight² times the double integral
};

// analyse() writes every node of every diagram (of the elastic line, those
// down to its toe): the arrays have no initial values of their own, as
// filling them first would be work that nothing reads. A record filled by
// other means is value-initialised (AnalysisResults results{};).
struct AnalysisResults {
    float profileDepth = 0;  // m
    float sliceHeight = 0;   // m
    float anchorNode = 0;    // last node above the anchor
    UnloadedDiagrams unloaded;
    PileResult optimized;
    PileResult trials[TRIAL_COUNT];  // first, second, third hypothesis
};

// The depth of a node as the analysis forms it: sliceHeight × node, rounded
// once to single.
float nodeDepth(float sliceHeight, int node);

}  // namespace palancola
