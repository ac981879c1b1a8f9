#include "text/plain_decimal.h"

#include <cstdint>

namespace palancola {

// Why the one division is the correctly rounded value of the decimal: the
// text's value is exactly M / 10^k, with M its digits as a whole number and
// k the digits after the point. M ≤ 2^24 is a single exactly (every whole
// number up to 2^24 is), and so is 10^k for k ≤ 10: 10^k = 2^k · 5^k and
// 5^10 = 9 765 625 < 2^24. IEEE 754 division of two singles gives the
// single nearest their exact quotient, ties to even, which is what strtof
// gives for the text. On the x87 unit the quotient is first rounded to
// the extended format's 64 bits, then to single: a division rounded twice
// so is still rounded once correctly, as 64 ≥ 2 · 24 + 2 (Figueroa, "When
// is double rounding innocuous?", 1995). The sign is put on after: the
// rounding to nearest is symmetric, and "-0" is the single -0, as strtof
// reads it.
static constexpr float POWERS_OF_TEN[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
static constexpr int MOST_DECIMALS = 10;
static constexpr std::uint32_t LARGEST_MANTISSA = std::uint32_t{1} << 24;

std::optional<float> plainDecimalSingle(std::string_view text) {
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    std::uint32_t mantissa = 0;
    int digits = 0, decimals = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        mantissa = mantissa * 10 + static_cast<std::uint32_t>(c - '0');
        if (mantissa > LARGEST_MANTISSA) return std::nullopt;  // before it can overflow: 10 · 2^24 < 2^32
        ++digits;
        if (point) ++decimals;
    }
    if (digits == 0 || decimals > MOST_DECIMALS) return std::nullopt;
    const float value = static_cast<float>(mantissa) / POWERS_OF_TEN[decimals];
    return negative ? -value : value;
}

}  // namespace palancola
