// A double to one decimal, the characters printf's "%.1f" writes in the C
// locale, rounding to nearest: the drawings write thousands of points so.
#pragma once
#include <string>

namespace palancola {

// The value's exact binary value rounded to a tenth, ties to the even
// tenth; a minus for every value with its sign bit set, -0.0 included.
// Finite values only.
void appendTenths(std::string& text, double value);
// The same written at `at`, which has room for TENTHS_ROOM characters;
// returns the end of what it wrote.
constexpr int TENTHS_ROOM = 330;  // a double to a tenth takes at most 311
char* writeTenths(char* at, double value);

}  // namespace palancola
