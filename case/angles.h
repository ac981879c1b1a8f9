// Angles in degrees, as the inputs give them, and in radians, as the
// functions of <cmath> take them.
#pragma once

namespace palancola {

constexpr double PI = 3.14159265358979323846;

inline double radians(double degrees) { return degrees * PI / 180.0; }
inline double degrees(double radians) { return radians * 180.0 / PI; }

}  // namespace palancola
