#include "console/result_format.h"

#include <cstdint>
#include <cstring>


// The conversion works on the exact bits of the value: after the exact
// widening to double there is only 64-bit unsigned integer arithmetic.

namespace {

// The mask's "#" before the point are the integer positions, those after it
// the decimal positions.
constexpr int INTEGER_POSITIONS = static_cast<int>(RESULT_MASK.find('.'));
constexpr int DECIMAL_POSITIONS = static_cast<int>(RESULT_MASK.size()) - INTEGER_POSITIONS - 1;
// The exponent layout shows as many digits as the field has positions, less
// the one a sign or its blank takes.
constexpr int EXPONENT_DIGITS = INTEGER_POSITIONS + DECIMAL_POSITIONS - 1;
constexpr int LONGEST_TEXT = 14;

// A non-negative number: digits times ten to the power exponent.
struct DecimalValue {
    std::uint64_t digits;
    std::int32_t exponent;
};

std::uint64_t powerOfTen(int n) {
    std::uint64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

int decimalDigitCount(std::uint64_t v) {
    int count = 0;
    for (; v != 0; v /= 10) ++count;
    return count;
}

// v divided by ten to the n, rounded to nearest with ties away from zero.
std::uint64_t divideRounded(std::uint64_t v, int n) {
    if (n <= 0) return v;
    if (n >= 20) return 0;
    std::uint64_t divisor = powerOfTen(n);
    std::uint64_t quotient = v / divisor;
    return v % divisor >= divisor / 2 ? quotient + 1 : quotient;
}

DecimalValue toDecimalValue(double magnitude) {
    // 1. The magnitude is exactly m times two to the e.
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    int biasedExponent = static_cast<int>(bits >> 52);
    std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    std::uint64_t m = biasedExponent > 0 ? fraction + (std::uint64_t{1} << 52) : fraction;
    int e = biasedExponent > 0 ? biasedExponent - 1075 : -1074;

    // 2. Apply the power of two one factor at a time, keeping the digits as
    // high in the 64-bit range as they go.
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
            d.digits *= 5;
            --d.exponent;
        } else {
            // Halving rounded to nearest, ties to even.
            d.digits = d.digits / 2 + (d.digits % 4 == 3 ? 1 : 0);
        }
    }

    // 3. Sixteen significant digits; a carry to ten to the 16 stays.
    int n = decimalDigitCount(d.digits);
    if (n > 16) {
        d.digits = divideRounded(d.digits, n - 16);
        d.exponent += n - 16;
    }
    return d;
}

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
    // 1. Classification, from the 32-bit pattern.
    std::uint32_t pattern;
    std::memcpy(&pattern, &value, sizeof pattern);
    bool negative = (pattern >> 31) != 0;
    std::uint32_t magnitudeBits = pattern & 0x7FFFFFFFu;
    bool infinityOrNaN = (magnitudeBits >> 23) == 0xFF;

    // 4. A minus sign takes one integer position from the digits.
    int p = negative ? INTEGER_POSITIONS - 1 : INTEGER_POSITIONS;

    TextFromTheEnd field;

    // 6. Infinity and NaN: the word fills the whole field, right-aligned.
    if (infinityOrNaN) {
        field.put((magnitudeBits & 0x007FFFFFu) == 0 ? "INF" : "NAN");
        if (negative) field.put('-');
        field.putBlanks(p + DECIMAL_POSITIONS + 1 - 3);
        return field.text();
    }

    DecimalValue d{0, 0};
    if (magnitudeBits != 0) {
        float magnitude;
        std::memcpy(&magnitude, &magnitudeBits, sizeof magnitude);
        d = toDecimalValue(static_cast<double>(magnitude));
    }
    int c = decimalDigitCount(d.digits);

    // 5.1 The magnitude in thousandths, and 5.2 the count w of its integer
    // digits. From an exponent of -3 on, a value that is not zero has at
    // least 13 integer digits: only that count is needed.
    const std::uint64_t thousand = powerOfTen(DECIMAL_POSITIONS);
    std::uint64_t n = 0;
    int w = 0;
    if (d.exponent < -DECIMAL_POSITIONS) {
        n = divideRounded(d.digits, -DECIMAL_POSITIONS - d.exponent);
        w = n < thousand ? 0 : decimalDigitCount(n / thousand);
    } else if (d.digits != 0) {
        w = c + d.exponent;
    }

    // 5.3-5.5 Plain layout, or widened behind a "%" when the integer digits
    // need up to three more positions.
    if (w <= p + 3) {
        field.putDigits(n % thousand, DECIMAL_POSITIONS);
        field.put('.');
        field.putNumber(n / thousand);
        if (negative) field.put('-');
        if (w <= p) {
            field.putBlanks(p - (w > 1 ? w : 1));
        } else {
            field.put('%');
        }
        return field.text();
    }

    // 5.6 Exponent layout, from d itself: six significant digits M, shown
    // as M / 1000 times ten to the X.
    std::uint64_t mantissa = divideRounded(d.digits, c - EXPONENT_DIGITS);
    int x = d.exponent + DECIMAL_POSITIONS + (c - EXPONENT_DIGITS);
    if (mantissa == powerOfTen(EXPONENT_DIGITS)) {
        mantissa /= 10;
        ++x;
    }
    unsigned xMagnitude = static_cast<unsigned>(x < 0 ? -x : x);
    field.putNumber(xMagnitude);
    if (xMagnitude >= 10) field.put('%');
    field.put(x < 0 ? '-' : '+');
    field.put('E');
    field.putDigits(mantissa % thousand, DECIMAL_POSITIONS);
    field.put('.');
    field.putDigits(mantissa / thousand, EXPONENT_DIGITS - DECIMAL_POSITIONS);
    field.put(negative ? '-' : ' ');
    field.put('%');
    return field.text();
}
