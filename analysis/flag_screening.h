// The sign of a trial's fixed-earth flag, known without its double
// integration.
//
// For the trial toe t with anchor force F, the search integrates the
// shifted moment σ_k = L_k·F + M_k (L_k the lever arm of the anchor force
// about node k, M_k the unloaded moment) twice from the toe up to the anchor
// node a, and its flag is the deflection sum at a. Without rounding the two
// sums fold into one weighted sum of the shifted moments,
//
//     D = −Σ_{j=a..t} w_j·σ_j,   w_a = 1,   w_j = 4(j − a) for a < j < t,   w_t = 2(t − a) − 1,
//
// that is −(F·Σ w_j·L_j + Σ w_j·M_j): two sums over the nodes of the trial,
// which one pass from the anchor node down forms for every trial toe at
// once. The flag as the search rounds it lies within a bound of D that such
// sums give as well (flag_screening.cpp derives it); where D lies farther
// from 0 than the bound, the sign of the flag is certain.
#pragma once

#include "analysis/numbers.h"
#include "analysis/results.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace palancola {

// The bound of flag_screening.cpp is derived for trials of at most 1001
// nodes (N <= 1001 there: its constants, 2002γ and the weights, hold for no
// more).
static_assert(NODE_COUNT <= 1001, "the screening's bound holds for at most 1001 nodes a trial");

// For each trial toe t below the anchor node, the sums over its nodes a to t
// of one kind of value: the lever arms or the unloaded moments.
struct ScreeningSums {
    Extended weighted[NODE_COUNT];   // Σ w_j·v_j
    Extended magnitude[NODE_COUNT];  // Σ |v_j|
    bool finite = false;             // every value from the anchor node to node 1000 is finite
};

// The sums of the values of the nodes from the anchor node to node 1000.
// Where one of them is not finite, the bound says nothing, and every trial
// is integrated.
void formScreeningSums(const Extended* leverArm, int anchorNode, ScreeningSums& sums);
void formScreeningSums(const float* moment, int anchorNode, ScreeningSums& sums);

// The flag of a trial lies within bound of value: |flag − value| <= bound.
// The bound is infinite where nothing is known: an anchor force that is not
// finite, or values that could reach the end of the single range.
struct FlagEstimate {
    Extended value;
    Extended bound;
};

// The bound C·N²·V + 2^-126 of flag_screening.cpp, for the N nodes of the
// trial and V = Σ (|L_j|·|F| + |M_j|) over them.
constexpr Extended ROUNDING_FACTOR = 0x1.004p-22L;  // C = (1 + 2^-10)·2^-22
constexpr Extended ABSOLUTE_TERM = 0x1p-126L;

// For a trial toe below the anchor node, with the anchor force the search
// forms for it, from the sums of the lever arms and of the moments. Defined
// here, as it runs once a trial.
inline FlagEstimate estimateFlag(const ScreeningSums& levers, const ScreeningSums& moments, int anchorNode,
                                 int trialToe, float anchorForce) {
    const Extended nodes = trialToe - anchorNode + 1;  // N
    const Extended force = anchorForce;
    const Extended magnitude = fabsl(force) * levers.magnitude[trialToe] + moments.magnitude[trialToe];  // V
    if (!(8 * nodes * magnitude < FLT_MAX)) return {0, std::numeric_limits<Extended>::infinity()};
    const Extended value = -(force * levers.weighted[trialToe] + moments.weighted[trialToe]);
    return {value, ROUNDING_FACTOR * (nodes * nodes) * magnitude + ABSOLUTE_TERM};
}

}  // namespace palancola
