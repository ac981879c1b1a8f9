#include "text/csv_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "text/digit_pairs.h"

namespace palancola {

// The longest shortest form has 15 characters for a single, 24 for a double.
template <typename Real>
static char* writeShortest(char* out, Real value) {
    if (std::isnan(value)) {
        for (const char c : {'n', 'a', 'n'}) *out++ = c;
        return out;
    }
    return std::to_chars(out, out + CSV_NUMBER_ROOM, value).ptr;
}

// The shortest form of most singles a row holds, found without the general
// algorithm: the value is m·2^-q exactly, with m its 24-bit significand, and
// for k = 0, 1, 2, ... decimals the two decimals of k places next to it are
// d/10^k and (d + 1)/10^k, d = ⌊m·10^k / 2^q⌋, with r = m·10^k − d·2^q. A
// decimal reads back to the value when it lies within half the gap to the
// neighbouring single on its side: 2^-(q+1), or 2^-(q+2) below a power of
// two; at exactly half the gap, when m is even (reading rounds ties to even).
// Scaled by 10^k·2^q, the lower one reads back when 2r (4r below a power of
// two) is below 10^k, the upper one when 2(2^q − r) is. The first k at which
// one does gives the fewest characters in fixed notation (zero is "0" or "-0"); of two, the
// nearer. That is the form to_chars gives, unless its scientific notation is
// shorter still, or the two lie at the same distance: those it leaves to
// to_chars. For 2^-10 <= |value| < 2^24, q is at most 33, and up to k = 12,
// m·10^k stays below 2^64.
static constexpr std::uint64_t POWERS_OF_TEN[] = {1,           10,           100,          1000,      10000,
                                                  100000,      1000000,      10000000,     100000000, 1000000000,
                                                  10000000000, 100000000000, 1000000000000};
static constexpr int MOST_DECIMALS = 12;

static char* writeShortFixed(char* out, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    if ((bits & 0x7FFFFFFF) == 0) {
        if (bits >> 31) *out++ = '-';
        *out++ = '0';
        return out;
    }
    const int biasedExponent = static_cast<int>((bits >> 23) & 0xFF);
    // 2^-10 <= |value| < 2^24: no zero, subnormal, infinity or NaN.
    if (biasedExponent < 127 - 10 || biasedExponent >= 127 + 24) return nullptr;
    const std::uint64_t m = (bits & 0x7FFFFF) | 0x800000;
    const int q = 150 - biasedExponent;
    const std::uint64_t gap = std::uint64_t{1} << q;
    // A distance at exactly half the gap reads back only when m is even:
    // with the 1 of an odd m added, a decimal reads back when its scaled
    // twice distance is at most 10^k.
    const std::uint64_t odd = m & 1;
    const std::uint64_t lowerFactor = m == 0x800000 ? 4 : 2;
    std::uint64_t scaled = m;  // m·10^k
    for (int k = 0; k <= MOST_DECIMALS; ++k, scaled *= 10) {
        const std::uint64_t power = POWERS_OF_TEN[k];
        const std::uint64_t r = scaled & (gap - 1);
        const bool lower = lowerFactor * r + odd <= power;
        const bool upper = 2 * (gap - r) + odd <= power;
        if (!lower && !upper) continue;
        if (lower && upper && 2 * r == gap) return nullptr;
        const std::uint64_t digits = (scaled >> q) + (lower && (!upper || 2 * r < gap) ? 0 : 1);

        // The fixed form: the digits, a point before the last k of them,
        // and a 0 before the point when the value is below 1.
        int digitCount = 1;
        while (digitCount <= MOST_DECIMALS && digits >= POWERS_OF_TEN[digitCount]) ++digitCount;
        if (digitCount > MOST_DECIMALS) return nullptr;  // 13 digits and more: to_chars writes them
        const int length = (digitCount > k ? digitCount : k + 1) + (k > 0 ? 1 : 0);
        // Scientific notation is shorter only for a whole number that ends
        // in zeros or a value below 1 that begins with them: it takes the
        // significant digits, a point after the first of two or more, and
        // four characters of exponent (the exponent of these values has
        // two digits).
        if (k == 0 || digits < power) {
            int significantDigits = digitCount;
            for (std::uint64_t n = digits; n % 10 == 0; n /= 10) --significantDigits;
            if (significantDigits + (significantDigits > 1 ? 1 : 0) + 4 < length) return nullptr;
        }
        if (bits >> 31) *out++ = '-';
        char* const end = out + length;
        char* place = end;
        std::uint64_t rest = digits;
        int decimals = k;
        for (; decimals >= 2; decimals -= 2, rest /= 100) place = writeDigitPair(place, rest % 100);
        if (decimals == 1) {
            *--place = static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
        if (k > 0) *--place = '.';
        writeDigitsBefore(place, rest);
        return end;
    }
    return nullptr;
}

char* writeCsvNumber(char* out, float value) {
    if (char* const end = writeShortFixed(out, value)) return end;
    return writeShortest(out, value);
}

void appendCsvNumber(std::string& line, float value) {
    char text[CSV_NUMBER_ROOM];
    line.append(text, writeCsvNumber(text, value));
}

void appendCsvDouble(std::string& line, double value) {
    char text[CSV_NUMBER_ROOM];
    line.append(text, writeShortest(text, value));
}

std::string csvNumber(float value) {
    std::string text;
    appendCsvNumber(text, value);
    return text;
}

}  // namespace palancola
