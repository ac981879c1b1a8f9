// The earth-pressure coefficients of a soil from its angle of shearing
// resistance φ′, for a vertical wall and level ground. These belong to the
// way in, not to the method: they are worked out in double precision, and
// the caller rounds them once to the singles that the records hold.
#pragma once

namespace palancola {

// Rankine, no wall friction: Ka = tan²(45° − φ′/2), Kp = tan²(45° + φ′/2).
double rankineActive(double phiDegrees);
double rankinePassive(double phiDegrees);

// Coulomb with wall friction δ, in the form of Müller-Breslau for a
// vertical wall and level ground; the coefficient of the whole thrust,
// which is inclined by δ to the normal of the wall:
//
//   Ka = cos²φ′ / (cos δ · (1 + √(sin(φ′ + δ) · sin φ′ / cos δ))²)
//   Kp = cos²φ′ / (cos δ · (1 − √(sin(φ′ + δ) · sin φ′ / cos δ))²)
//
// Kp has no value (NaN) where the root reaches 1: the plane failure
// surface then gives no finite resistance.
double coulombActive(double phiDegrees, double deltaDegrees);
double coulombPassive(double phiDegrees, double deltaDegrees);

// Mononobe–Okabe, the pseudo-static thrust of a soil shaken horizontally
// by kh (kv = 0), for a vertical wall and level ground: the soil's weight
// turned by θ = atan(kh) from the vertical, which Coulomb's wedge then
// takes as its gravity. With wall friction δ on the active side:
//
//   K_AE = cos²(φ′ − θ) / (cos θ · cos(δ + θ) · (1 + √(sin(φ′ + δ) · sin(φ′ − θ) / cos(δ + θ)))²)
//
// and without wall friction on the passive side:
//
//   K_PE = cos²(φ′ − θ) / (cos θ · cos θ · (1 − √(sin φ′ · sin(φ′ − θ) / cos θ))²)
//
// At θ = 0 they are Coulomb's Ka and Rankine's Kp. Where θ exceeds φ′ the
// soil cannot stand under kh and the coefficients have no value (NaN); so
// has K_PE where the root reaches 1.
double mononobeOkabeActive(double phiDegrees, double deltaDegrees, double thetaDegrees);
double mononobeOkabePassive(double phiDegrees, double thetaDegrees);

// The horizontal component of a coefficient whose thrust is inclined by δ:
// K · cos δ. The method takes the pressures on the wall as horizontal.
double horizontalComponent(double coefficient, double deltaDegrees);

}  // namespace palancola
