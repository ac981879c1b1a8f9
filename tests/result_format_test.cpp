/*
 * Pins the exact text that formatResultValue gives for single-precision values, in two ways. Short
 * tables set values beside their expected text through expectTexts, grouped by layout and by
 * rounding rule. The last test gathers bit patterns first, then turns each into a float and
 * compares its text with that of doubling_reference::resultText. Working on patterns rather than
 * literals lets it reach subnormals, signed zeros and NaNs.
 */
#include "text/result_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/doubling_reference.h"

using namespace palancola;

namespace {

float fromBits(std::uint32_t pattern) {
    float value;
    std::memcpy(&value, &pattern, sizeof value);
    return value;
}

std::uint32_t toBits(float value) {
    std::uint32_t pattern;
    std::memcpy(&pattern, &value, sizeof pattern);
    return pattern;
}

struct MaskCase {
    float value;
    const char* text;
};

// EXPECT rather than ASSERT, so a failing row does not hide the rows after it. The hex pattern in
// the message tells apart values that print alike, such as NaNs with different fractions.
void expectTexts(const std::vector<MaskCase>& cases) {
    for (const MaskCase& c : cases) {
        EXPECT_EQ(formatResultValue(c.value), c.text)
            << "value " << c.value << " pattern " << std::hex << toBits(c.value);
    }
}

TEST(ResultFormat, PlainLayout) {
    // Eight characters, right-aligned, three decimals. The single nearest 999.9995 is 999.99951…,
    // just above the tie, so it carries to 1000.000 and still fits.
    expectTexts({{1.5f, "   1.500"},
                 {12.25f, "  12.250"},
                 {123.456f, " 123.456"},
                 {1234.5678f, "1234.568"},
                 {-1.5f, "  -1.500"},
                 {-12.25f, " -12.250"},
                 {-123.456f, "-123.456"},
                 {9999.999f, "9999.999"},
                 {-999.999f, "-999.999"},
                 {999.9995f, "1000.000"}});
}

TEST(ResultFormat, ZeroAndTheSignBit) {
    // The sign is that of the stored bit, not of the rounded number: -0.0004 rounds to zero and
    // keeps its minus.
    expectTexts({{0.0f, "   0.000"},
                 {-0.0f, "  -0.000"},
                 {-0.0004f, "  -0.000"},
                 {0.0004f, "   0.000"},
                 {-1e-10f, "  -0.000"},
                 {1e-10f, "   0.000"},
                 {fromBits(0x00000001), "   0.000"},
                 {fromBits(0x80000001), "  -0.000"}});
}

TEST(ResultFormat, TiesAtTheFourthDecimalGoAwayFromZero) {
    // These are odd sixteenths, exact in binary, so the ties are real: 0.0625 gives 0.063 where
    // rounding half to even would give 0.062.
    expectTexts({{0.0625f, "   0.063"}, {-0.0625f, "  -0.063"}, {1.0625f, "   1.063"}, {0.1875f, "   0.188"}});
}

TEST(ResultFormat, DigitsAreThoseOfTheStoredSingle) {
    // 2.0005 is stored as 2.00049996…, below the tie, and gives 2.000; 0.0005 is stored slightly
    // above and gives 0.001.
    expectTexts({{0.1f, "   0.100"}, {2.0005f, "   2.000"}, {0.0005f, "   0.001"}, {0.9995f, "   0.999"}});
}

TEST(ResultFormat, WidenedLayout) {
    // Text longer than eight characters gets a leading %. The length is judged after rounding:
    // -999.9995 becomes -1000.000, nine characters.
    expectTexts({{-999.9995f, "%-1000.000"},
                 {10000.0f, "%10000.000"},
                 {12345.6f, "%12345.600"},
                 {123456.7f, "%123456.703"},
                 {9999999.0f, "%9999999.000"},
                 {-999999.9f, "%-999999.875"}});
}

TEST(ResultFormat, ExponentLayout) {
    // The minus counts towards the width, so negatives change layout at 1e6 and positives at 1e7.
    // Six digits are kept: 9999995 is 999.9995E+4, which carries to 100.000E+5. A two-digit
    // exponent brings a second %.
    expectTexts({{-1000000.0f, "%-100.000E+4"},
                 {-1234565.0f, "%-123.457E+4"},
                 {-9999995.0f, "%-100.000E+5"},
                 {10000000.0f, "% 100.000E+5"},
                 {12345678.0f, "% 123.457E+5"},
                 {16777216.0f, "% 167.772E+5"},
                 {999999000000.0f, "% 999.999E+9"},
                 {1e12f, "% 100.000E+%10"},
                 {1e15f, "% 100.000E+%13"},
                 {FLT_MAX, "% 340.282E+%36"},
                 {-FLT_MAX, "%-340.282E+%36"}});
}

TEST(ResultFormat, InfinityAndNaN) {
    expectTexts({{INFINITY, "     INF"},
                 {-INFINITY, "    -INF"},
                 {fromBits(0x7FC00000), "     NAN"},
                 {fromBits(0xFFC00000), "    -NAN"},
                 {fromBits(0x7F800001), "     NAN"}});
}

// The formatter against the doubling route on a large sample: random
// patterns, every edge of the pattern classes, the neighbours of the layout
// thresholds, and values that are exact ties at the shown position.
TEST(ResultFormat, AgreesWithTheDoublingRouteOnASample) {
    std::vector<std::uint32_t> patterns;
    std::mt19937 random(20240611);

    for (int i = 0; i < 1500000; ++i) patterns.push_back(static_cast<std::uint32_t>(random()));

    // The first and last fractions of every exponent field, both signs.
    for (std::uint32_t exponentField = 0; exponentField <= 0xFF; ++exponentField) {
        // Field 0 gives the zeros and subnormals, field 0xFF the infinities and NaNs.
        for (std::uint32_t fraction = 0; fraction < 64; ++fraction) {
            for (std::uint32_t sign : {0u, 0x80000000u}) {
                patterns.push_back(sign | exponentField << 23 | fraction);
                patterns.push_back(sign | exponentField << 23 | (0x7FFFFFu - fraction));
            }
        }
    }

    // Around the thresholds of the layouts and of the rounding carries.
    const float thresholds[] = {0.0005f,     0.9995f,     9.9995f,      99.9995f, 999.9995f,     1000.0f, 9999.9995f,
                                10000.0f,    99999.9995f, 999999.9995f, 1e6f,     9999999.9995f, 1e7f,    9999995.0f,
                                99999950.0f, 999999.5f,   1e10f,        1e12f,    1e15f,         1e20f,   1e30f};
    for (float threshold : thresholds) {
        std::uint32_t centre = toBits(threshold);
        // Adjacent patterns of one sign are adjacent floats, so this walks 4095 neighbours each
        // way.
        for (std::uint32_t step = 0; step < 4096; ++step) {
            for (std::uint32_t sign : {0u, 0x80000000u}) {
                patterns.push_back(sign | (centre + step));
                patterns.push_back(sign | (centre - step));
            }
        }
    }
    for (int power = 0; power <= 38; ++power) {
        std::uint32_t centre = toBits(std::pow(10.0f, static_cast<float>(power)));
        for (std::uint32_t step = 0; step < 256; ++step) {
            patterns.push_back(centre + step);
            patterns.push_back(centre - step);
            patterns.push_back(0x80000000u | (centre - step));
        }
    }

    // Exact ties at the fourth decimal are the odd sixteenths; exact ties at
    // the seventh digit are integers ending in 5 from 10^6 on.
    std::uniform_int_distribution<std::uint32_t> sixteenths(0, 160000000u);
    // Up to 2^24 - 1 every integer is exact in a float, so the cast below keeps the final 5.
    std::uniform_int_distribution<std::uint32_t> integers(1000000u, 16777215u);
    for (int i = 0; i < 300000; ++i) {
        std::uint32_t sign = (i & 1) ? 0x80000000u : 0u;
        // Setting the low bit makes the count odd. Only counts below 2^24 stay odd through the
        // cast, so the ties are the values below 1048576.
        patterns.push_back(sign | toBits(static_cast<float>(sixteenths(random) | 1u) / 16.0f));
        patterns.push_back(sign | toBits(static_cast<float>(integers(random) / 10 * 10 + 5)));
    }

    int mismatches = 0;
    for (std::uint32_t pattern : patterns) {
        std::string expected = doubling_reference::resultText(pattern);
        std::string got = formatResultValue(fromBits(pattern));
        // Only the first 20 mismatches are printed, but all are counted for the final check.
        if (got != expected && ++mismatches <= 20) {
            ADD_FAILURE() << "pattern " << std::hex << pattern << ": got |" << got << "| expected |" << expected << "|";
        }
    }
    EXPECT_EQ(mismatches, 0) << "of " << patterns.size() << " patterns";
}

}  // namespace
