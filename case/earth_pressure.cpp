#include "case/earth_pressure.h"

#include <cmath>
#include <limits>

#include "case/angles.h"

namespace palancola {

// The coefficients take the angle times π/180 formed once, as they always
// have; radians() divides by 180 after multiplying by π. The two can differ
// in the last place of a double, which a coefficient rounded to a single
// could show, so the coefficients keep their own.
static double radiansOfAngle(double degrees) { return degrees * (PI / 180.0); }

double rankineActive(double phiDegrees) {
    const double t = std::tan(radiansOfAngle(45.0 - phiDegrees / 2.0));
    return t * t;
}

double rankinePassive(double phiDegrees) {
    const double t = std::tan(radiansOfAngle(45.0 + phiDegrees / 2.0));
    return t * t;
}

// √(sin(φ′ + δ) · sin φ′ / cos δ), the root of both of Coulomb's forms.
static double coulombRoot(double phi, double delta) {
    return std::sqrt(std::sin(phi + delta) * std::sin(phi) / std::cos(delta));
}

double coulombActive(double phiDegrees, double deltaDegrees) {
    const double phi = radiansOfAngle(phiDegrees), delta = radiansOfAngle(deltaDegrees);
    const double below = 1.0 + coulombRoot(phi, delta);
    return std::cos(phi) * std::cos(phi) / (std::cos(delta) * below * below);
}

double coulombPassive(double phiDegrees, double deltaDegrees) {
    const double phi = radiansOfAngle(phiDegrees), delta = radiansOfAngle(deltaDegrees);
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
    const double phi = radiansOfAngle(phiDegrees), delta = radiansOfAngle(deltaDegrees),
                 theta = radiansOfAngle(thetaDegrees);
    const double below = 1.0 + mononobeOkabeRoot(phi, delta, theta);
    return std::cos(phi - theta) * std::cos(phi - theta) / (std::cos(theta) * std::cos(delta + theta) * below * below);
}

double mononobeOkabePassive(double phiDegrees, double thetaDegrees) {
    const double phi = radiansOfAngle(phiDegrees), theta = radiansOfAngle(thetaDegrees);
    const double below = 1.0 - mononobeOkabeRoot(phi, 0.0, theta);
    if (!(below > 0.0)) return std::numeric_limits<double>::quiet_NaN();
    return std::cos(phi - theta) * std::cos(phi - theta) / (std::cos(theta) * std::cos(theta) * below * below);
}

double horizontalComponent(double coefficient, double deltaDegrees) {
    return coefficient * std::cos(radiansOfAngle(deltaDegrees));
}

}  // namespace palancola
