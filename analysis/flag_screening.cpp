// The sign of a trial's fixed-earth flag from sums over its nodes, and how
// far the rounded flag can lie from them.
#include "analysis/flag_screening.h"

#include <cmath>

namespace palancola {

// Why the bound holds.
//
// Notation. The trial has toe t, the anchor node is a, and the trial has
// N = t − a + 1 nodes, 2 <= N <= 1001. F is its anchor force, a finite
// single; L_j is the lever arm as the search holds it (an extended number)
// and M_j the unloaded moment (a single), both finite. fl(...) is a formula
// evaluated in extended precision and rounded to single.
//
// 1. What the search stores, for k = t − 1 down to a:
//        s_j = fl(L_j·F + M_j)                          the shifted moments, j = a .. t
//        p_t = 0,   p_k = fl((s_k + p_{k+1}) + s_{k+1})  the slope sums
//        q_t = 0,   q_k = fl((q_{k+1} − p_k) − p_{k+1})  the deflection sums
//    and the flag is q_a. (The lower shifted moment of slice k, formed from
//    the depth sliceHeight·k + sliceHeight, is s_{k+1}: with a finite slice
//    height, as finite lever arms imply, that depth is exact and equal to
//    sliceHeight·(k + 1).) The same
//    recurrences without rounding, on σ_j = L_j·F + M_j, give P_k = σ_k +
//    2·Σ_{k<j<t} σ_j + σ_t and D = Q_a = −(P_a + 2·Σ_{a<k<t} P_k), which is
//    −Σ w_j·σ_j with the weights of the header.
//
// 2. One stored formula. It takes at most two extended operations, each
//    within ε = 2^-64 of its result (none can overflow or underflow, see 6),
//    then the rounding to single, within u = 2^-24 of its value or, below
//    2^-126 where singles are subnormal, within η = 2^-150 absolutely. With
//    x, y, z its operands (L_j·F and M_j for s_j), the first operation errs
//    by at most ε(|x| + |y|), the second by at most ε(1 + ε)(|x| + |y| + |z|),
//    and the rounding by u times a value at most (1 + 3ε)(|x| + |y| + |z|):
//        |fl(...) − (x + y + z)| <= γ·(|x| + |y| + |z|) + η,   γ = u + 4ε.
//    So the shifted moments err by |e_j| = |s_j − σ_j| <= γ·m_j + η, with
//    m_j = |L_j|·|F| + |M_j|, and f_k, g_k, the errors of p_k and q_k against
//    their stored operands, are bounded by γ times the magnitudes of those
//    operands, plus η. This holds while no single overflows (see 5).
//
// 3. How each error reaches the flag. The recurrences are linear, so
//        q_a − D = −Σ_j w_j·e_j − Σ_k (2(k − a) + 1)·f_k + Σ_k g_k:
//    an error of s_j enters wherever σ_j does; an error of p_k enters p_k
//    and every slope sum above it, hence q_a once through p_a and twice
//    through each of p_{a+1} .. p_k; an error of q_k enters q_a once.
//
// 4. Magnitudes. Let V = Σ_{j=a..t} m_j, and run the recurrences on
//    magnitudes: Π_t = K_t = 0, Π_k = m_k + Π_{k+1} + m_{k+1} <= 2V,
//    K_k = K_{k+1} + Π_k + Π_{k+1} <= 4(t − k)V. From the toe up, with
//    β = 1 + γ, |s_j| <= β·m_j + η, |p_k| <= β^N·Π_k and |q_k| <= β^(2N)·K_k,
//    each up to an absolute term below 7N²η, and β^(2N) <= exp(2002γ) <=
//    1.00012 =: φ. The operands of f_k are at most φΠ_k in magnitude, those
//    of g_k at most φK_k, and the weights w_j at most 4(N − 1), so
//        Σ_j w_j·|e_j|               <= γ·4(N − 1)·V
//        Σ_k (2(k − a) + 1)·|f_k|     <= γφ·(N − 1)²·2V
//        Σ_k |g_k|                    <= γφ·Σ_k 4(t − k)·V = γφ·2N(N − 1)·V
//    and together γφ·(N − 1)(4N + 2)·V <= 4γφ·N²·V <= 1.00013·2^-22·N²·V.
//    The absolute terms: one η for each rounding, times its weight, makes
//    (Σ w_j + Σ(2(k − a) + 1) + N − 1)·η = (3(N − 1)² + N − 1)·η <= 2^22·η =
//    2^-128; the absolute parts of the magnitudes, times γ and the weights,
//    less than 11N³·γ·η < 2^-140. Together less than 2^-127.
//
// 5. No overflow. Every stored value, and every value rounded to one, is
//    then at most 4.001N·V + 2^-127 in magnitude: while 8N·V < FLT_MAX, no
//    single overflows. Otherwise (or when F is not finite) nothing is known.
//
// 6. The screening's own errors. Every value formed below is 0 or an integer
//    multiple of 2^-340 below 2^320 in magnitude (the singles and the lever
//    arms lie on the grid of 2^-149, and only products of two of them and
//    the constant of the bound refine it), far inside the extended range:
//    each operation errs by at most ε of its result. Each term w_j·L_j or
//    w_j·M_j of the value passes through at most N + 2 roundings (its
//    product, the additions of the running sum and of the trial, the product
//    with F and the last sum), so the value differs from D by at most
//    γ_(N+2)·(|F|·Σ w_j|L_j| + Σ w_j|M_j|) <= 1004ε(1 + 2^-50)·4(N − 1)·V
//    < 2^-52·N·V, where γ_n = nε / (1 − nε). The formed V, from sums of
//    magnitudes, and the bound formed from it in three more operations
//    come out at least (1 − 1005ε) of their exact values.
//
// 7. The bound. |flag − value| <= (1.00013 + 2^-30)·2^-22·N²·V + 2^-127.
//    It is formed as C·N²·V + 2^-126 with C = (1 + 2^-10)·2^-22: the margin
//    of C over 1.00013 + 2^-30, and of 2^-126 over 2^-127, covers the factor
//    1 − 1005ε of 6.

// The sums of one kind of every trial, in one pass from the anchor node
// down. For the trial toe t the weighted sum takes the anchor node with
// weight 1, the inner nodes j with 4(j − a) from a running sum, and the toe
// with 2(t − a) − 1; the weights, whole numbers, are exact. A value that is
// not finite leaves the last magnitude sum infinite or NaN; finite ones
// keep every sum below 2^161.
template <class Value>
static void formSums(const Value* values, int anchorNode, ScreeningSums& sums) {
    const Extended top = values[anchorNode];
    Extended inner = 0;  // Σ 4(j − a)·values[j] over a < j < t
    Extended magnitude = fabsl(top);
    Extended innerWeight = 4;  // 4(t − a)
    Extended toeWeight = 1;    // 2(t − a) − 1
    for (int t = anchorNode + 1; t < NODE_COUNT; ++t, innerWeight += 4, toeWeight += 2) {
        const Extended atToe = values[t];
        sums.weighted[t] = (top + inner) + toeWeight * atToe;
        magnitude += fabsl(atToe);
        sums.magnitude[t] = magnitude;
        inner += innerWeight * atToe;
    }
    sums.finite = std::isfinite(magnitude);
}

void formScreeningSums(const Extended* leverArm, int anchorNode, ScreeningSums& sums) {
    formSums(leverArm, anchorNode, sums);
}

void formScreeningSums(const float* moment, int anchorNode, ScreeningSums& sums) { formSums(moment, anchorNode, sums); }

}  // namespace palancola
