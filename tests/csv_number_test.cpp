#include "text/csv_number.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace palancola;

namespace {

float fromBits(std::uint32_t pattern) {
    float value;
    std::memcpy(&value, &pattern, sizeof value);
    return value;
}

TEST(CsvNumber, SpecialValuesAndShortestForms) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.5f, "1.5"},
        {0.1f, "0.1"},
        {40.931f, "40.931"},
        {0.0149999997f, "0.015"},
        {1e-45f, "1e-45"},
        {3.4028235e38f, "3.4028235e+38"},
        {INFINITY, "inf"},
        {-INFINITY, "-inf"},
        {fromBits(0x7FC00000), "nan"},
        {fromBits(0xFFC00000), "nan"},
        {fromBits(0x7F800001), "nan"},
    };
    for (const Case& c : cases) EXPECT_EQ(csvNumber(c.value), c.text);
}

// Every text reads back, by the C library's own decimal conversion, to the
// bits it came from.
TEST(CsvNumber, ReadsBackToTheSameBits) {
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) {
        const std::uint32_t pattern = static_cast<std::uint32_t>(random());
        const float value = fromBits(pattern);
        if (std::isnan(value)) continue;
        const float back = std::strtof(csvNumber(value).c_str(), nullptr);
        std::uint32_t backBits;
        std::memcpy(&backBits, &back, sizeof backBits);
        ASSERT_EQ(backBits, pattern) << csvNumber(value);
    }
}

std::string toCharsText(float value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The shortest forms found without the general algorithm are to_chars' own:
// at both ends of every binade from 2^-12 to 2^26 and at steps through it,
// with both signs, and every single from 1 to 2, so that the powers of two
// (a gap half as wide below), the shortest decimals, the ties to even and
// the turn to scientific notation are all met.
// (tests/opt_csv_number_exhaustive checks all 2^32 patterns.)
TEST(CsvNumber, ShortestFormsAsToChars) {
    std::vector<std::uint32_t> patterns;
    for (std::uint32_t exponent = 127 - 12; exponent <= 127 + 26; ++exponent) {
        const std::uint32_t first = exponent << 23;
        for (std::uint32_t i = 0; i < 4096; ++i) patterns.insert(patterns.end(), {first + i, first + 0x7FFFFF - i});
        for (std::uint32_t i = 0; i < 0x800000; i += 509) patterns.push_back(first + i);
    }
    for (const std::uint32_t pattern : patterns) {
        for (const std::uint32_t sign : {0u, 0x80000000u}) {
            const float value = fromBits(sign | pattern);
            ASSERT_EQ(csvNumber(value), toCharsText(value)) << std::hex << (sign | pattern);
        }
    }
    for (std::uint32_t pattern = 0x3F800000; pattern < 0x40000000; ++pattern) {
        const float value = fromBits(pattern);
        ASSERT_EQ(csvNumber(value), toCharsText(value)) << std::hex << pattern;
    }
}

}  // namespace
