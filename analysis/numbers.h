// How every formula of the analysis is evaluated: from single-precision
// operands in the x87 extended format (64-bit significand, round to
// nearest, ties to even), and rounded once to single when it is stored.
//
// A formula reads as the domain states it, with its grouping; its first
// operand is widened with Extended(...), which carries the whole expression
// into the extended format, and toSingle(...) is the one rounding:
//
//     sliceHeight = toSingle(Extended(profileDepth) / SLICE_COUNT);
//
// The build warns of every implicit conversion to float as an error, so a
// rounding that is not written as toSingle does not compile.
#pragma once

#include <limits>

namespace palancola {

using Extended = long double;

// The results depend on the extended format in their last bits: a build in
// which long double is something else (-mlong-double-64, -mlong-double-128)
// must not compile rather than print other numbers.
static_assert(std::numeric_limits<Extended>::digits == 64, "long double must be the x87 extended format");
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<float>::digits == 24,
              "float must be IEEE 754 single precision");

// The rounding of a formula's value to the single in which it is stored:
// to nearest, ties to even, an overflow to infinity.
//
// Every formula stays in the extended format, on the x87 unit, in every
// build. Left alone, the compilers shorten a formula of two single
// operands, such as Extended(anchorForce) + shear[node], into one SSE
// operation in single precision: the same value (the extended format has
// more than twice the 24 bits of a single, so rounding twice equals
// rounding once), but another NaN. When both operands are NaNs, SSE
// returns its first operand, and which operand comes first is the register
// allocator's choice, so the sign depended on the build: with the cohesion
// of a layer "nan.", the trial toe shears (a +NaN shear plus the -NaN
// anchor force, the negated NaN moment) came out "NAN" at -O3 and "-NAN" at
// -Os or -march=native. The x87 unit returns the NaN with the larger
// significand, on equal significands the positive one, whichever operand
// comes first: a formula's NaN then depends on the formula alone.
//
// GCC keeps the formula whole when its value passes through an
// association barrier; clang does when the build tells it that floating-
// point exceptions are strict (-ffp-exception-behavior=strict, set by the
// build for clang), which forbids it to change the operations. So the
// analysis holds no SSE arithmetic at all. PALANCOLA_WITHOUT_X87_GUARD,
// which the build never sets, leaves the guard out, to show what it keeps
// out.
#if defined(PALANCOLA_WITHOUT_X87_GUARD)
inline float toSingle(Extended value) { return static_cast<float>(value); }
#elif defined(__clang__)
#if !defined(PALANCOLA_FP_EXCEPTIONS_STRICT)
#error "clang must build with -ffp-exception-behavior=strict: see toSingle"
#endif
inline float toSingle(Extended value) { return static_cast<float>(value); }
#elif defined(__GNUC__) && __GNUC__ >= 12
inline float toSingle(Extended value) { return static_cast<float>(__builtin_assoc_barrier(value)); }
#else
#error "toSingle needs GCC 12 or later, or clang"
#endif

}  // namespace palancola
