/*
 * Turns a range of values into an axis that starts and ends on whole multiples of a round step,
 * and writes its tick labels. Both axis builders take their step from roundStep and push the ends
 * outward. labelEvery then measures the finished axis's labels to thin them.
 */
#include "report/axis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace palancola {

// Rounded, not truncated: a quotient such as 0.3 / 0.1 falls just under 3 and would lose the last
// tick.
int Axis::tickCount() const { return static_cast<int>(std::lround((high - low) / step)) + 1; }

// 1, 2 or 5 times the power of ten that brings the raw step to [1, 10).
static double roundStep(double raw) {
    // raw must be above zero. A raw 23 gives power 10 and mantissa 2.3, hence a step of 50: never
    // finer than asked.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double mantissa = raw / power;
    if (mantissa <= 1.0) return power;
    if (mantissa <= 2.0) return 2.0 * power;
    if (mantissa <= 5.0) return 5.0 * power;
    return 10.0 * power;
}

Axis roundAxis(double min, double max, int ticks) {
    min = std::min(min, 0.0);
    max = std::max(max, 0.0);
    if (max - min == 0.0) return Axis{-1.0, 1.0, 1.0};
    // The values are singles: their span is a finite, normal double.
    Axis axis;
    axis.step = roundStep((max - min) / std::max(ticks, 1));
    axis.low = std::floor(min / axis.step) * axis.step;
    axis.high = std::ceil(max / axis.step) * axis.step;
    return axis;
}

Axis spanAxis(double min, double max, int ticks) {
    Axis axis;
    if (max - min == 0.0) {
        // A step of about a tenth of the value (1 about zero), and a step
        // more on either side.
        axis.step = min == 0.0 ? 1.0 : roundStep(std::fabs(min) / 10);
        axis.low = std::floor(min / axis.step) * axis.step - axis.step;
        axis.high = std::ceil(max / axis.step) * axis.step + axis.step;
        return axis;
    }
    axis.step = roundStep((max - min) / std::max(ticks, 1));
    axis.low = std::floor(min / axis.step) * axis.step;
    axis.high = std::ceil(max / axis.step) * axis.step;
    return axis;
}

std::string tickLabel(double value, double step) {
    // Rounding in low + i * step can leave a tiny residue where zero is meant.
    if (std::fabs(value) < step / 2) return "0";
    char text[32];
    if (std::fabs(value) >= 1e6 || step < 1e-3) {
        std::snprintf(text, sizeof text, "%.3g", value);
    } else {
        // A step of 0.05 gives 1.30, so 2 decimals; the 1e-9 absorbs rounding noise at exact
        // powers of ten.
        const int decimals = step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
    }
    return text;
}

int labelEvery(const Axis& axis, double length, double digitWidth, double gap) {
    std::size_t longest = 0;
    for (int i = 0; i < axis.tickCount(); ++i) longest = std::max(longest, tickLabel(axis.tick(i), axis.step).size());
    const double needed = digitWidth * static_cast<double>(longest) + gap;
    const double spacing = length / std::max(axis.tickCount() - 1, 1);
    // With ticks 10 apart and 22 needed, every ends at 3; the tick count bounds the search.
    int every = 1;
    while (every < axis.tickCount() && every * spacing < needed) ++every;
    return every;
}

}  // namespace palancola
