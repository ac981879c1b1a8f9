// The pressures on each side of the wall at every node, as the net pressure
// is formed from them: on the left (passive) side the pore pressure and the
// passive earth pressure, on the right (retained) side the pore pressure and
// the active earth pressure, cut at zero. Right total minus left total is
// the net pressure of the analysis, to the bit: both come from the same
// march down the profile (net_pressure.cpp). For the outputs that show a
// checker where the net pressure comes from; the analysis itself keeps only
// the difference.
#pragma once

#include "analysis/results.h"

namespace palancola {

struct SidePressures {
    float earthLeft[NODE_COUNT] = {};   // kN/m2, passive: (sigma_v - u) Kp + 2c sqrt(Kp)
    float poreLeft[NODE_COUNT] = {};    // kN/m2, less the hydrodynamic pressure of water shaken in front
    float earthRight[NODE_COUNT] = {};  // kN/m2, active: (sigma_v - u) Ka - 2c sqrt(Ka), at least 0
    float poreRight[NODE_COUNT] = {};   // kN/m2
    int layer[NODE_COUNT] = {};         // the layer the node takes its soil from; 0 at node 0
};

// The march of the net pressure, keeping the four pressures at each node;
// node 0 all zeros, as the net pressure there is 0.
SidePressures sidePressures(const ProblemData& problem, const SoilProfile& profile);

}  // namespace palancola
