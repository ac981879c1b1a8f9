// The value axes of the drawings: round steps (1, 2 or 5 times a power of
// ten) over a range that holds every value drawn and zero.
#pragma once
#include <string>

namespace palancola {

struct Axis {
    double low = 0;         // the first tick, at or below every value
    double high = 1;        // the last tick, at or above every value
    double step = 1;        // between ticks
    int tickCount() const;  // ticks from low to high, both included
    double tick(int i) const { return low + i * step; }
};

// An axis over [min, max] with about `ticks` steps (at least one). Values
// that are not finite are the caller's to leave out; an empty range (both
// zero) gives the axis from -1 to 1.
Axis roundAxis(double min, double max, int ticks);
// The same over [min, max] alone, zero left out where it lies outside: the
// axis of a value that a study varies, or of a distribution. A single
// value gets a step or more on either side.
Axis spanAxis(double min, double max, int ticks);

// A tick's number with as many decimals as the step needs, "0" for zero
// (never "-0"), an exponent form for values beyond a million or steps
// below a thousandth.
std::string tickLabel(double value, double step);
// Every how many ticks a label stands on an axis drawn length long, so
// that the labels keep apart: each needs digitWidth a character of its
// longest and gap beside it.
int labelEvery(const Axis& axis, double length, double digitWidth, double gap);

}  // namespace palancola
