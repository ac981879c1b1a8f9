#include "analysis/numeric_mode.h"

#include <fpu_control.h>
#include <xmmintrin.h>

namespace palancola {

NumericMode::NumericMode() {
    fegetenv(&caller_);
    // Control word 037F: precision control 11 (64-bit significand), rounding
    // control 00 (nearest), the six exception masks set.
    fpu_control_t x87 = _FPU_EXTENDED | _FPU_RC_NEAREST | _FPU_MASK_IM | _FPU_MASK_DM | _FPU_MASK_ZM | _FPU_MASK_OM |
                        _FPU_MASK_UM | _FPU_MASK_PM;
    _FPU_SETCW(x87);
    // MXCSR 1F80: all six exceptions masked, round to nearest, no flush to zero.
    _mm_setcsr(0x1F80);
}

// The caller's control words and exception flags, as they were.
NumericMode::~NumericMode() { fesetenv(&caller_); }

}  // namespace palancola
