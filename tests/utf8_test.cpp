#include <gtest/gtest.h>

#include "text/utf8.h"

using namespace palancola;

// The lead bytes at the edges of each length, and the second-byte ranges
// that shut out overlong forms, surrogates and codes beyond U+10FFFF.
TEST(Utf8, LeadBytesAndSecondByteRanges) {
    struct Case {
        unsigned char lead;
        int length;
        unsigned char low, high;
    };
    const Case cases[] = {
        {0x00, 1, 0x80, 0xBF}, {0x7F, 1, 0x80, 0xBF}, {0x80, 0, 0x80, 0xBF}, {0xBF, 0, 0x80, 0xBF},
        {0xC0, 0, 0x80, 0xBF}, {0xC1, 0, 0x80, 0xBF}, {0xC2, 2, 0x80, 0xBF}, {0xDF, 2, 0x80, 0xBF},
        {0xE0, 3, 0xA0, 0xBF}, {0xE1, 3, 0x80, 0xBF}, {0xED, 3, 0x80, 0x9F}, {0xEF, 3, 0x80, 0xBF},
        {0xF0, 4, 0x90, 0xBF}, {0xF3, 4, 0x80, 0xBF}, {0xF4, 4, 0x80, 0x8F}, {0xF5, 0, 0x80, 0xBF},
        {0xFF, 0, 0x80, 0xBF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8SequenceLength(c.lead), c.length) << std::hex << int(c.lead);
        const ByteRange range = utf8SecondByteRange(c.lead);
        EXPECT_EQ(range.low, c.low) << std::hex << int(c.lead);
        EXPECT_EQ(range.high, c.high) << std::hex << int(c.lead);
    }
}
