#include "text/tenths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

using namespace palancola;

namespace {

std::string printed(double value) {
    char text[400];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string tenths(double value) {
    std::string text;
    appendTenths(text, value);
    return text;
}

// Ties of the exact binary value go to the even tenth; a negative value
// that rounds to zero keeps its minus, as printf writes them.
TEST(Tenths, TiesSignsAndEnds) {
    struct Case {
        double value;
        std::string text;
    } cases[] = {
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {0.25, "0.2"},
        {0.75, "0.8"},
        {-0.25, "-0.2"},
        {-0.04, "-0.0"},
        {0.05, "0.1"},
        {0.15, "0.1"},
        {1195.0, "1195.0"},
        {789.35, "789.4"},
        {4.9e-324, "0.0"},
        {-4.9e-324, "-0.0"},
        {999999999999999.9, "999999999999999.9"},
        {1e15, "1000000000000000.0"},
        {-1e300, printed(-1e300)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tenths(c.value), c.text) << c.value;
        EXPECT_EQ(tenths(c.value), printed(c.value)) << c.value;
    }
}

// The same characters as printf for doubles of the figure's range and for
// doubles of any exponent, and for every hundredth-ish tie near a tenth.
TEST(Tenths, SameAsPrintf) {
    std::mt19937_64 random(29);
    std::uniform_real_distribution<double> figure(-2000.0, 2000.0);
    for (int i = 0; i < 300000; ++i) {
        const double value = figure(random);
        ASSERT_EQ(tenths(value), printed(value)) << value;
    }
    for (int i = 0; i < 300000; ++i) {
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (value != value || value - value != 0) continue;  // not finite
        ASSERT_EQ(tenths(value), printed(value)) << value;
    }
    for (int k = -40000; k <= 40000; ++k) {
        const double tie = k / 4.0, near = k / 20.0;
        ASSERT_EQ(tenths(tie), printed(tie)) << tie;
        ASSERT_EQ(tenths(near), printed(near)) << near;
    }
}

}  // namespace
