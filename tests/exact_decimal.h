// A slow, exact way to the text of a result value, independent of the
// formatter: the single is m times two to the e, so its value and every
// rounding of it are exact in 128-bit integers. The text is then laid out
// by the rules of the mask "####.###".
#pragma once
#include <cstdint>
#include <string>

namespace exact_decimal {

__extension__ typedef unsigned __int128 Wide;

inline std::string decimalText(Wide v) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v != 0);
    return digits;
}

inline Wide wideTen(int n) {
    Wide p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// The expected field text of the single with bit pattern `pattern`.
inline std::string resultText(std::uint32_t pattern) {
    const bool negative = (pattern >> 31) != 0;
    const int exponentField = static_cast<int>((pattern >> 23) & 0xFF);
    const std::uint32_t fraction = pattern & 0x7FFFFF;
    const std::string sign = negative ? "-" : "";

    if (exponentField == 0xFF) {
        return std::string(negative ? 4 : 5, ' ') + sign + (fraction == 0 ? "INF" : "NAN");
    }

    // The magnitude is exactly m times two to the e.
    const std::uint64_t m = exponentField != 0 ? (fraction | 0x800000u) : fraction;
    const int e = exponentField != 0 ? exponentField - 150 : -149;
    const int digitPositions = negative ? 3 : 4;

    // Below two to the 64 the magnitude in thousandths, rounded half away
    // from zero, fits in 128 bits: the plain and widened layouts.
    if (e + 24 <= 64) {
        Wide thousandths;
        if (e >= 0) {
            thousandths = (Wide{m} << e) * 1000;
        } else {
            const int k = -e;
            const Wide scaled = Wide{m} * 1000;  // below two to the 34
            if (k >= 100) {
                thousandths = 0;  // far below one half
            } else {
                thousandths = scaled >> k;
                const Wide remainder = scaled - (thousandths << k);
                if (2 * remainder >= (Wide{1} << k)) ++thousandths;
            }
        }
        const std::string integerDigits = decimalText(thousandths / 1000);
        const int w = thousandths < 1000 ? 0 : static_cast<int>(integerDigits.size());
        if (w <= digitPositions + 3) {
            std::string decimals = decimalText(thousandths % 1000);
            decimals.insert(0, 3 - decimals.size(), '0');
            std::string text;
            if (w <= digitPositions) {
                text.append(static_cast<std::size_t>(digitPositions - (w > 1 ? w : 1)), ' ');
            } else {
                text += '%';
            }
            return text + sign + integerDigits + "." + decimals;
        }
    }

    // The exponent layout: six significant digits of the exact value,
    // rounded half away from zero. Only magnitudes from 10^6 on get here,
    // and those have e of -4 or more.
    if (e < -24) return "unexpected exponent layout";
    const Wide scaledValue = e >= 0 ? Wide{m} << e : Wide{m};  // value times 2^shift
    const int shift = e >= 0 ? 0 : -e;
    const int integerDigitCount = static_cast<int>(decimalText(scaledValue >> shift).size());
    if (integerDigitCount < 7) return "unexpected exponent layout";
    const Wide unit = wideTen(integerDigitCount - 6) << shift;
    Wide significand = scaledValue / unit;
    if (2 * (scaledValue % unit) >= unit) ++significand;
    int x = integerDigitCount - 3;
    if (significand == 1000000) {
        significand = 100000;
        ++x;
    }
    const std::string digits = decimalText(significand);
    const std::string xDigits = std::to_string(x < 0 ? -x : x);
    return std::string("%") + (negative ? "-" : " ") + digits.substr(0, 3) + "." + digits.substr(3) + "E" +
           (x < 0 ? "-" : "+") + (xDigits.size() > 1 ? "%" : "") + xDigits;
}

}  // namespace exact_decimal
