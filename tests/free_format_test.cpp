/*
 * Pins the exact text formatFreeReal gives for floats, first over a table of edge cases, then over
 * the whole numbers 1 to 20; the first character is a blank or a minus sign.
 */
#include "text/free_format.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace palancola;

namespace {

TEST(FreeFormat, Examples) {
    struct Case {
        float value;
        const char* text;
    };
    // Negative zero keeps its minus sign. 12345678 needs eight digits, so it rounds to
    // 1.234568e+007, while 1e-40f is subnormal and its nearest float shows as 9.999946e-041.
    const Case cases[] = {
        {1.0f, " 1"},
        {20.0f, " 20"},
        {2.5f, " 2.5"},
        {-3.0f, "-3"},
        {0.0f, " 0"},
        {-0.0f, "-0"},
        {-9999999.0f, "-9999999"},
        {8388609.0f, " 8388609"},
        {12345678.0f, " 1.234568e+007"},
        {0.00001f, " 1e-005"},
        // Seven significant digits in fixed notation up to an exponent of 6.
        {1234567.0f, " 1234567"},
        {9999999.0f, " 9999999"},
        {10000000.0f, " 1e+007"},
        {0.1f, " 0.1"},
        {0.0001f, " 0.0001"},
        {0.000123456f, " 0.000123456"},
        {-0.5f, "-0.5"},
        {1.0f / 3.0f, " 0.3333333"},
        {-1e30f, "-1e+030"},
        {1e-40f, " 9.999946e-041"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatFreeReal(c.value), c.text) << c.value;
}

TEST(FreeFormat, LayerCountersShowTheirDigitsAfterOneBlank) {
    // Whole numbers this small are exact in a float, so the int's own digits serve as the expected
    // text.
    for (int counter = 1; counter <= 20; ++counter) {
        EXPECT_EQ(formatFreeReal(static_cast<float>(counter)), " " + std::to_string(counter));
    }
}

}  // namespace
