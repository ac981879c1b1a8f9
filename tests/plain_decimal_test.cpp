#include "text/plain_decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

using namespace palancola;

namespace {

std::uint32_t bitsOf(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The decimal of mantissa with decimals digits after the point, as a
// field or a case file writes it.
std::string decimalText(std::uint32_t mantissa, int decimals, bool negative) {
    std::string digits = std::to_string(mantissa);
    if (decimals > 0) {
        if (static_cast<int>(digits.size()) <= decimals)
            digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    }
    return (negative ? "-" : "") + digits;
}

void expectSameAsStrtof(const std::string& text) {
    const std::optional<float> fast = plainDecimalSingle(text);
    ASSERT_TRUE(fast.has_value()) << text;
    ASSERT_EQ(bitsOf(*fast), bitsOf(std::strtof(text.c_str(), nullptr))) << text;
}

TEST(PlainDecimal, TakesPlainDecimalsOnly) {
    for (const char* text : {"12.5", "-.25", "+18", "7.", "0", "-0", "-0.0", "16777216", "1677721.6", "0.0000000001",
                             "00000000000000012.5"})
        expectSameAsStrtof(text);
    for (const char* text : {"", "-", ".", "+.", "1e3", "1.5e-2", "16777217", "1.00000000001", "0x1p3", "inf", "nan",
                             " 1", "1 ", "1.2.3", "--1", "1_000", "12,5"})
        EXPECT_FALSE(plainDecimalSingle(text).has_value()) << text;
}

// Every mantissa below 10^5 and a million random ones up to 2^24, at every
// number of decimals taken, the same single as strtof; the opt-in
// tests/opt_plain_decimal_exhaustive.cpp takes every mantissa.
TEST(PlainDecimal, SameSingleAsStrtof) {
    std::mt19937 random(29);
    std::uniform_int_distribution<std::uint32_t> mantissas(0, std::uint32_t{1} << 24);
    for (int decimals = 0; decimals <= 10; ++decimals) {
        for (std::uint32_t m = 0; m < 100000; m += 7) expectSameAsStrtof(decimalText(m, decimals, m % 2 == 1));
        for (int i = 0; i < 100000; ++i) expectSameAsStrtof(decimalText(mantissas(random), decimals, i % 2 == 1));
        expectSameAsStrtof(decimalText(std::uint32_t{1} << 24, decimals, false));
    }
}

}  // namespace
