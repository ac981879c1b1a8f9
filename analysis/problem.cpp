/*
 * Stores soil layers with running bottom depths, each built on the one above, so layers must go in
 * from the top down before the depths are read back through the bounds-checked lookups.
 */
#include "analysis/problem.h"

#include <cmath>

#include "analysis/numbers.h"
#include "analysis/numeric_mode.h"

namespace palancola {

long realIndex(float real) {
    // Tested first, since a NaN fails both range comparisons below and would reach lrint.
    if (std::isnan(real)) return -1;
    if (real > 2147483647.0f) return 2147483647L;
    if (real < -2147483648.0f) return -2147483648L;
    return std::lrint(real);  // the rounding mode is to nearest, ties to even
}

void setLayer(SoilProfile& profile, float counter, const SoilLayer& layer) {
    // Must precede realIndex, whose lrint follows the rounding mode in force.
    const NumericMode mode;
    const long i = realIndex(counter);
    if (i < 1 || i > MAX_LAYERS) return;
    profile.layers[i] = layer;
    const float above = toSingle(Extended(-1.0f) + counter);
    // Thicknesses 3 and 4 give bottoms 3 and 7.
    profile.bottomDepth[i] = toSingle(Extended(profile.layers[i].thickness) + bottomDepthAt(profile, realIndex(above)));
}

// Static, because layerAt returns a reference to it.
static const SoilLayer NO_LAYER{};

const SoilLayer& layerAt(const SoilProfile& profile, long index) {
    if (index < 0 || index > MAX_LAYERS) return NO_LAYER;
    return profile.layers[index];
}

float bottomDepthAt(const SoilProfile& profile, long index) {
    if (index < 0 || index > MAX_LAYERS) return 0.0f;
    return profile.bottomDepth[index];
}

int enteredLayerCount(const ProblemData& problem) {
    int count = 0;
    while (count + 1 <= MAX_LAYERS && static_cast<float>(count + 1) <= problem.layerCount) ++count;
    return count;
}

float profileDepth(const ProblemData& problem, const SoilProfile& profile) {
    long last = realIndex(problem.layerCount);
    // A negative index needs no clamp: bottomDepthAt gives 0 for it.
    if (last > MAX_LAYERS) last = MAX_LAYERS;
    return bottomDepthAt(profile, last);
}

}  // namespace palancola
