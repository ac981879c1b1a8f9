#include "text/csv_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>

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

}  // namespace
