// The floating-point mode every result depends on. The analysis sets it for
// its own work and gives the caller's back when it returns, so that a
// caller needs to set nothing and finds its own mode, flags included, as it
// left it.
#pragma once

#include <fenv.h>

namespace palancola {

// For the life of the guard: x87 unit in extended precision (64-bit
// significand), round to nearest, every exception masked; SSE unit round to
// nearest, every exception masked, no flush to zero. An overflow then gives
// an infinity and an invalid operation a NaN.
class NumericMode {
public:
    NumericMode();
    ~NumericMode();
    NumericMode(const NumericMode&) = delete;
    NumericMode& operator=(const NumericMode&) = delete;

private:
    fenv_t caller_;
};

}  // namespace palancola
