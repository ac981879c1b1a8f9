#include "case/earth_pressure.h"

#include <cmath>
#include <limits>

namespace palancola {

constexpr double PI = 3.14159265358979323846;

static double radians(double degrees) { return degrees * (PI / 180.0); }

double rankineActive(double phiDegrees) {
    const double t = std::tan(radians(45.0 - phiDegrees / 2.0));
    return t * t;
}

double rankinePassive(double phiDegrees) {
    const double t = std::tan(radians(45.0 + phiDegrees / 2.0));
    return t * t;
}

// √(sin(φ′ + δ) · sin φ′ / cos δ), the root of both of Coulomb's forms.
static double coulombRoot(double phi, double delta) {
    return std::sqrt(std::sin(phi + delta) * std::sin(phi) / std::cos(delta));
}

double coulombActive(double phiDegrees, double deltaDegrees) {
    const double phi = radians(phiDegrees), delta = radians(deltaDegrees);
    const double below = 1.0 + coulombRoot(phi, delta);
    return std::cos(phi) * std::cos(phi) / (std::cos(delta) * below * below);
}

double coulombPassive(double phiDegrees, double deltaDegrees) {
    const double phi = radians(phiDegrees), delta = radians(deltaDegrees);
    const double below = 1.0 - coulombRoot(phi, delta);
    if (!(below > 0.0)) return std::numeric_limits<double>::quiet_NaN();
    return std::cos(phi) * std::cos(phi) / (std::cos(delta) * below * below);
}

// √(sin(φ′ + δ) · sin(φ′ − θ) / cos(δ + θ)), the root of both forms of
// Mononobe–Okabe; no value where φ′ − θ is below 0.
static double mononobeOkabeRoot(double phi, double delta, double theta) {
    return std::sqrt(std::sin(phi + delta) * std::sin(phi - theta) / std::cos(delta + theta));
}

double mononobeOkabeActive(double phiDegrees, double deltaDegrees, double thetaDegrees) {
    const double phi = radians(phiDegrees), delta = radians(deltaDegrees), theta = radians(thetaDegrees);
    const double below = 1.0 + mononobeOkabeRoot(phi, delta, theta);
    return std::cos(phi - theta) * std::cos(phi - theta) / (std::cos(theta) * std::cos(delta + theta) * below * below);
}

double mononobeOkabePassive(double phiDegrees, double thetaDegrees) {
    const double phi = radians(phiDegrees), theta = radians(thetaDegrees);
    const double below = 1.0 - mononobeOkabeRoot(phi, 0.0, theta);
    if (!(below > 0.0)) return std::numeric_limits<double>::quiet_NaN();
    return std::cos(phi - theta) * std::cos(phi - theta) / (std::cos(theta) * std::cos(theta) * below * below);
}

double horizontalComponent(double coefficient, double deltaDegrees) {
    return coefficient * std::cos(radians(deltaDegrees));
}

}  // namespace palancola
