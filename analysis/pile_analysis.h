// The pile analysis of one problem: the net earth-pressure diagram on the
// slices of the profile, its shear and moment, the embedment search by the
// fixed-earth test, and the solution of a pile for a given toe node.
#pragma once

#include "analysis/problem.h"

constexpr int NODE_COUNT = 1001;  // nodes 0 (top of the wall) to 1000

struct NodeDiagrams {
    float netPressure[NODE_COUNT] = {};    // kN/m2, right-side total minus left-side total
    float shear[NODE_COUNT] = {};          // kN/m
    float moment[NODE_COUNT] = {};         // kNm/m
    float slopeSum[NODE_COUNT] = {};       // work array of the embedment search
    float deflectionSum[NODE_COUNT] = {};  // work array of the embedment search
};

struct PileSolution {
    float pileLength = 0;      // m, depth of the toe
    float anchorForce = 0;     // kN/m
    float maxMoment = 0;       // kNm/m, largest moment met so far in the run
    float maxMomentDepth = 0;  // m
    float toeShear = 0;        // kN/m
    float toeMoment = 0;       // kNm/m
};

// The largest moment met in the run and its depth; never reset.
struct MomentPeak {
    float value = 0;
    float depth = 0;
};

struct PileAnalysis {
    PileAnalysis(const ProblemData& problem, const SoilProfile& profile)
        : problem(problem), profile(profile) {}

    const ProblemData& problem;
    const SoilProfile& profile;

    NodeDiagrams diagrams;
    float anchorNode = 0;    // last node above the anchor
    MomentPeak peak;
    float profileDepth = 0;  // m
    float sliceHeight = 0;   // m
    float halfSlice = 0;     // m

    // Fills netPressure[1..1000] and sets profileDepth, sliceHeight, halfSlice.
    void computeNetPressure();
    // Integrates the net pressure into shear and moment; finds anchorNode.
    void integrateDiagrams();
    // The toe node of the optimized pile: one below the shallowest trial toe
    // at which the wall fixed at the toe still deflects toward the anchor.
    float findEmbedment();
    // Applies the anchor force that makes the toe moment vanish, from the
    // anchor node down to the toe, and reads the solution.
    PileSolution solvePile(float toeNode);

    PileSolution solveOptimized();
    PileSolution solveTrial(float length);

private:
    // netPressure, shear and moment as computed from the profile, before any
    // anchor force was added: each trial starts again from them.
    NodeDiagrams unloaded;
};
