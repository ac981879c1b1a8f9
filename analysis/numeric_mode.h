// The floating-point mode every result depends on, set once at start-up.
#pragma once

namespace palancola {

// x87 unit: extended precision (64-bit significand), round to nearest, every
// exception masked. SSE unit: round to nearest, every exception masked.
// An overflow then gives an infinity and an invalid operation a NaN.
void setNumericMode();

}  // namespace palancola
