// The worked example of the tests and benchmarks, as records: anchor at
// 1.5 m; 5 m of sand retained on the right only (no soil on the left) over
// 10 m of sand on both sides; no water in the profile; trial lengths 8.4,
// 7.8 and 7.2 m unless others are given. Its input file is
// tests/golden/worked_example.in.
#pragma once

#include "analysis/problem.h"

namespace palancola {

struct Wall {
    ProblemData data;
    SoilProfile profile;
};

inline Wall workedExampleWall(float first = 8.4f, float second = 7.8f, float third = 7.2f) {
    Wall wall;
    wall.data.anchorDepth = 1.5f;
    wall.data.trialLengths[0] = first;
    wall.data.trialLengths[1] = second;
    wall.data.trialLengths[2] = third;
    wall.data.layerCount = 2.0f;
    setLayer(wall.profile, 1.0f, {5, 0, 0.33f, 3.0f, 0, 0, 100, 18, 20, 100});
    setLayer(wall.profile, 2.0f, {10, 0, 0.3f, 3.3f, 18, 20, 100, 18, 20, 100});
    return wall;
}

}  // namespace palancola
