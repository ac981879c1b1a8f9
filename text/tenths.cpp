#include "text/tenths.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "text/digit_pairs.h"

namespace palancola {

char* writeTenths(char* at, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = bits >> 63;
    const int biased = static_cast<int>(bits >> 52 & 0x7ff);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased != 0) mantissa |= std::uint64_t{1} << 52;
    // |value| = mantissa · 2^exponent exactly, the mantissa below 2^53.
    const int exponent = (biased != 0 ? biased : 1) - 1075;
    if (!(value < 1e15 && value > -1e15)) {
        // Far beyond any drawing's coordinates.
        return std::to_chars(at, at + TENTHS_ROOM, value, std::chars_format::fixed, 1).ptr;
    }
    // Ten times the value, exact in 57 bits: mantissa · 10 · 2^exponent,
    // then the shift right by -exponent (at least 3 below 10^15 < 2^50)
    // rounded to nearest, ties to even, as printf rounds the exact value.
    const std::uint64_t scaled = mantissa * 10;
    const int shift = -exponent;
    std::uint64_t tenths = 0;
    if (shift < 64) {
        tenths = scaled >> shift;
        const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1), half = std::uint64_t{1} << (shift - 1);
        if (rest > half || (rest == half && (tenths & 1))) ++tenths;
    }  // else below 2^57 · 2^-64, under half a tenth
    if (negative) *at++ = '-';
    // The whole part's digits counted, then everything written from the
    // last digit back, two digits at a time.
    std::uint64_t whole = tenths / 10;
    int digits = 1;
    for (std::uint64_t rest = whole; rest >= 10; rest /= 10) ++digits;
    char* const end = at + digits + 2;
    char* p = end;
    *--p = static_cast<char>('0' + (tenths - whole * 10));
    *--p = '.';
    writeDigitsBefore(p, whole);
    return end;
}

void appendTenths(std::string& text, double value) {
    char digits[TENTHS_ROOM];
    text.append(digits, static_cast<std::size_t>(writeTenths(digits, value) - digits));
}

}  // namespace palancola
