/*
 * Turns a node number into its depth through an extended-format product.
 */
#include "analysis/results.h"

#include "analysis/numbers.h"

namespace palancola {

float nodeDepth(float sliceHeight, int node) { return toSingle(Extended(sliceHeight) * static_cast<float>(node)); }

}  // namespace palancola
