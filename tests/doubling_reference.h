// A second, independent route to the text of a result value, slow and
// literal: the magnitude, widened to double, is m times two to the e; its
// power of two is applied one doubling or halving at a time to 64-bit
// decimal digits, which are then cut to 16 significant digits, and the
// field is laid out from that decimal value by the rules of the mask
// "####.###". The formatter instead rounds the exact value once, in 128-bit
// integers; the two give the same text for every one of the 2^32 patterns
// (tests/opt_format_exhaustive.cpp).
//
// Why this route's two roundings give the digits of one rounding of the
// exact value. The doublings and halvings keep the digits above 2^60, so
// they err by less than 10^-16 of the magnitude, and the cut to 16 digits by
// half a unit of the sixteenth. A single from 10^6 up to 10^16 has at most
// 16 significant digits (an integer, or below 2^24 a multiple of 1/16) and
// stays exact all the way, and so does every tie at the third decimal (an
// odd sixteenth). Any other single m / 2^k below 10^7 lies at least
// 1 / 2^(k+1) thousandths from a tie, while the 16 digits err by less than
// 2*10^-5 / 2^k thousandths. From 10^16 on no single is a tie (5^11 does not
// divide any m below 2^24), and the closest any of them comes to one is
// 5.8*10^-10 of the unit of its sixth digit, against an error below
// 1.5*10^-10 of it.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>

namespace palancola {

namespace doubling_reference {

// A non-negative number: digits times ten to the power exponent.
struct DecimalValue {
    std::uint64_t digits;
    std::int32_t exponent;
};

inline std::uint64_t powerOfTen(int n) {
    std::uint64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// The number of decimal digits of v; 0 for 0.
inline int decimalDigitCount(std::uint64_t v) {
    int count = 0;
    for (; v != 0; v /= 10) ++count;
    return count;
}

// v divided by ten to the n, rounded to nearest with ties away from zero.
inline std::uint64_t divideRounded(std::uint64_t v, int n) {
    if (n <= 0) return v;
    if (n >= 20) return 0;
    std::uint64_t divisor = powerOfTen(n);
    return v / divisor + (v % divisor >= divisor / 2 ? 1 : 0);
}

// A positive magnitude as 16 significant digits (17 when the last rounding
// carries to 10^16).
inline DecimalValue toDecimalValue(double magnitude) {
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    int biasedExponent = static_cast<int>(bits >> 52);
    std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    std::uint64_t m = biasedExponent > 0 ? fraction + (std::uint64_t{1} << 52) : fraction;
    int e = biasedExponent > 0 ? biasedExponent - 1075 : -1074;

    DecimalValue d{m, 0};
    for (; e > 0; --e) {
        if (d.digits < (std::uint64_t{1} << 63)) {
            d.digits *= 2;
        } else {
            // Doubling is multiplying by ten and dividing by five:
            // floor((digits + 2) / 5), without the overflow of digits + 2.
            d.digits = d.digits / 5 + (d.digits % 5 >= 3 ? 1 : 0);
            ++d.exponent;
        }
    }
    for (; e < 0; ++e) {
        if (d.digits <= UINT64_MAX / 5) {
            // Halving is multiplying by five and dividing by ten.
            d.digits *= 5;
            --d.exponent;
        } else {
            // Halving rounded to nearest, ties to even.
            d.digits = d.digits / 2 + (d.digits % 4 == 3 ? 1 : 0);
        }
    }

    int n = decimalDigitCount(d.digits);
    if (n > 16) {
        d.digits = divideRounded(d.digits, n - 16);
        d.exponent += n - 16;
    }
    return d;
}

// The digits of v, at least count of them, with leading zeros.
inline std::string digitsOf(std::uint64_t v, int count) {
    std::string text = std::to_string(v);
    if (static_cast<int>(text.size()) < count) text.insert(0, static_cast<std::size_t>(count) - text.size(), '0');
    return text;
}

// The expected field text of the single with bit pattern `pattern`.
inline std::string resultText(std::uint32_t pattern) {
    const bool negative = (pattern >> 31) != 0;
    const std::uint32_t magnitudeBits = pattern & 0x7FFFFFFFu;
    const std::string sign = negative ? "-" : "";
    const int digitPositions = negative ? 3 : 4;

    if ((magnitudeBits >> 23) == 0xFF) {
        const std::string word = (magnitudeBits & 0x7FFFFFu) == 0 ? "INF" : "NAN";
        return std::string(static_cast<std::size_t>(digitPositions + 4 - 3), ' ') + sign + word;
    }

    DecimalValue d{0, 0};
    if (magnitudeBits != 0) {
        float magnitude;
        std::memcpy(&magnitude, &magnitudeBits, sizeof magnitude);
        d = toDecimalValue(static_cast<double>(magnitude));
    }
    const int c = decimalDigitCount(d.digits);

    // The magnitude in thousandths, and the count w of its integer digits;
    // from an exponent of -3 on a value that is not zero has at least 13
    // integer digits, and only that count is needed.
    std::uint64_t n = 0;
    int w = 0;
    if (d.exponent < -3) {
        n = divideRounded(d.digits, -3 - d.exponent);
        w = n < 1000 ? 0 : decimalDigitCount(n / 1000);
    } else if (d.digits != 0) {
        w = c + d.exponent;
    }

    if (w <= digitPositions + 3) {
        const std::string number = sign + std::to_string(n / 1000) + "." + digitsOf(n % 1000, 3);
        if (w > digitPositions) return "%" + number;
        return std::string(static_cast<std::size_t>(digitPositions - (w > 1 ? w : 1)), ' ') + number;
    }

    // The exponent layout, from the 16 digits: six significant digits M,
    // shown as M / 1000 times ten to the x.
    std::uint64_t mantissa = divideRounded(d.digits, c - 6);
    int x = d.exponent + 3 + (c - 6);
    if (mantissa == 1000000) {
        mantissa = 100000;
        ++x;
    }
    const std::string digits = std::to_string(mantissa);
    const std::string xDigits = std::to_string(x < 0 ? -x : x);
    return std::string("%") + (negative ? "-" : " ") + digits.substr(0, 3) + "." + digits.substr(3) + "E" +
           (x < 0 ? "-" : "+") + (xDigits.size() > 1 ? "%" : "") + xDigits;
}

}  // namespace doubling_reference

}  // namespace palancola
