#include "text/result_format.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace palancola {

// A single is exactly m times two to the e, with m below 2^24 and e from
// -149 to 104. The field shows that exact value rounded once, half away from
// zero, at its last shown position: the third decimal, or the sixth
// significant digit in the exponent layout. Both roundings are done on
// integers that hold the value exactly, so the digits are right by
// construction: no floating-point arithmetic, no locale, and the decimal
// separator is the point.
//
// The sign is written apart and every rounding works on the magnitude, so
// rounding half up there is rounding half away from zero of the value: a
// tie such as 0.0625 shows 0.063, and -0.0625 shows -0.063.

namespace {

__extension__ using Wide = unsigned __int128;

}  // namespace

// The mask's "#" before the point are the integer positions, those after it
// the decimal positions.
static constexpr int INTEGER_POSITIONS = static_cast<int>(RESULT_MASK.find('.'));
static constexpr int DECIMAL_POSITIONS = static_cast<int>(RESULT_MASK.size()) - INTEGER_POSITIONS - 1;
// The exponent layout shows as many significant digits as the field has
// digit positions, less the one a minus sign or its blank takes: "% 123.457"
// and "%-123.457" both hold six.
static constexpr int EXPONENT_DIGITS = INTEGER_POSITIONS + DECIMAL_POSITIONS - 1;
static constexpr int LONGEST_TEXT = 14;

// TEN[n] is ten to the n, up to 10^38, the largest power below 2^128.
static constexpr std::array<Wide, 39> TEN = [] {
    std::array<Wide, 39> powers{};
    powers[0] = 1;
    for (std::size_t n = 1; n < powers.size(); ++n) powers[n] = powers[n - 1] * 10;
    return powers;
}();

// The number of thousandths, the unit of the last decimal, in one.
static constexpr std::uint64_t THOUSAND = static_cast<std::uint64_t>(TEN[DECIMAL_POSITIONS]);
static_assert(THOUSAND < 1024, "thousandths() takes fewer than 2^10 of them to one");

// The number of decimal digits of v, which is at least 1.
static int decimalDigitCount(Wide v) {
    int count = 1;
    while (count < static_cast<int>(TEN.size()) && v >= TEN[count]) ++count;
    return count;
}

// The magnitude m / 2^k (k from 0 to 149) in thousandths, rounded half up.
// m times 1000 is below 2^24 times 2^10 = 2^34, and so is half of 2^k up to
// k = 35: the sum fits in 64 bits. From k = 36 on, m times 1000 is below half
// of 2^k, so the magnitude is below half a thousandth and rounds to zero.
static std::uint64_t thousandths(std::uint64_t m, int k) {
    if (k >= 36) return 0;
    std::uint64_t half = (std::uint64_t{1} << k) >> 1;
    return (m * THOUSAND + half) >> k;
}

namespace {

// The text grows from its last character towards its first.
class TextFromTheEnd {
public:
    void put(char c) { buffer_[--start_] = c; }
    void put(const char* text) {
        for (std::size_t i = std::strlen(text); i > 0; --i) put(text[i - 1]);
    }
    // The count lowest decimal digits of v, with leading zeros.
    void putDigits(std::uint64_t v, int count) {
        for (int i = 0; i < count; ++i, v /= 10) put(static_cast<char>('0' + v % 10));
    }
    // All the decimal digits of v, at least one.
    void putNumber(std::uint64_t v) {
        do {
            put(static_cast<char>('0' + v % 10));
            v /= 10;
        } while (v != 0);
    }
    void putBlanks(int count) {
        for (int i = 0; i < count; ++i) put(' ');
    }
    std::string text() const { return std::string(buffer_ + start_, buffer_ + LONGEST_TEXT); }

private:
    char buffer_[LONGEST_TEXT];
    int start_ = LONGEST_TEXT;
};

}  // namespace

std::string formatResultValue(float value) {
    std::uint32_t pattern;
    std::memcpy(&pattern, &value, sizeof pattern);
    bool negative = (pattern >> 31) != 0;
    int exponentField = static_cast<int>((pattern >> 23) & 0xFF);
    std::uint32_t fraction = pattern & 0x7FFFFFu;

    // A minus sign takes one integer position from the digits, directly in
    // front of them; a value that is not negative keeps all four.
    int digitPositions = negative ? INTEGER_POSITIONS - 1 : INTEGER_POSITIONS;

    TextFromTheEnd field;

    // Infinity and NaN: the point and the decimals join the integer
    // positions, and the word fills the whole field, right-aligned.
    if (exponentField == 0xFF) {
        field.put(fraction == 0 ? "INF" : "NAN");
        if (negative) field.put('-');
        field.putBlanks(digitPositions + DECIMAL_POSITIONS + 1 - 3);
        return field.text();
    }

    // The magnitude is exactly m times two to the e. Zero and the
    // subnormals have e = -149; zero needs no case of its own, as m = 0.
    std::uint64_t m = exponentField > 0 ? fraction | (std::uint32_t{1} << 23) : fraction;
    int e = exponentField > 0 ? exponentField - 150 : -149;

    // A normal m is at least 2^23, so from e = 1 on the magnitude is at least
    // 2^24, above 10^7, and takes the exponent layout; below it, its
    // thousandths decide between the plain, widened and exponent layouts.
    if (e <= 0) {
        std::uint64_t rounded = thousandths(m, -e);
        std::uint64_t integerPart = rounded / THOUSAND;
        int integerDigits = rounded < THOUSAND ? 0 : decimalDigitCount(integerPart);

        // Plain layout, or widened behind a "%" when the integer digits
        // need up to three more positions than the field has.
        if (integerDigits <= digitPositions + 3) {
            field.putDigits(rounded % THOUSAND, DECIMAL_POSITIONS);
            field.put('.');
            field.putNumber(integerPart);
            if (negative) field.put('-');
            if (integerDigits <= digitPositions) {
                field.putBlanks(digitPositions - (integerDigits > 1 ? integerDigits : 1));
            } else {
                field.put('%');
            }
            return field.text();
        }
    }

    // Exponent layout: six significant digits M of the exact magnitude,
    // shown as M / 1000 times ten to the X. The magnitude is at least 10^6
    // here: its thousandths reached 10^6 units at the least (a negative value
    // with seven integer digits), so it is at least 10^6 - 0.0005, and the
    // single just below 10^6 is 10^6 - 1/16. So e is at least -4 and the
    // integer part I has c >= 7 digits. Rounding at the unit 10^(c - 6)
    // compares the remainder with half the unit, 5 times 10^(c - 7), a whole
    // number: the fraction of the magnitude below I cannot tip that
    // comparison, so I alone gives the rounding of the exact value. (Adding
    // the half before dividing would overflow: the largest single plus
    // 5 times 10^32 is above 2^128.)
    Wide integerPart = e >= 0 ? Wide{m} << e : Wide{m >> -e};
    int c = decimalDigitCount(integerPart);
    Wide unit = TEN[c - EXPONENT_DIGITS];
    std::uint64_t mantissa = static_cast<std::uint64_t>(integerPart / unit);
    if (integerPart % unit >= unit / 2) ++mantissa;
    // M / 1000 has three integer digits where I has c: X is c - 3.
    int x = c - (EXPONENT_DIGITS - DECIMAL_POSITIONS);
    // From 999999.5 units on, the rounding carries into a seventh digit:
    // 10^6 units are 100000 units ten times as large, and X goes up by one.
    if (mantissa == TEN[EXPONENT_DIGITS]) {
        mantissa /= 10;
        ++x;
    }
    // X is at least 4 (10^6 shows as 100.000E+4) and at most 37, so its
    // sign is "+"; from 10 on its digits take a "%" in front.
    field.putNumber(static_cast<unsigned>(x));
    if (x >= 10) field.put('%');
    field.put('+');
    field.put('E');
    field.putDigits(mantissa % THOUSAND, DECIMAL_POSITIONS);
    field.put('.');
    field.putDigits(mantissa / THOUSAND, EXPONENT_DIGITS - DECIMAL_POSITIONS);
    field.put(negative ? '-' : ' ');
    field.put('%');
    return field.text();
}

std::string trimmedResultValue(float value) {
    const std::string text = formatResultValue(value);
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? text : text.substr(start);
}

}  // namespace palancola
