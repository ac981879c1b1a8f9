// Sums and products of numbers as they were written: equal as written is
// equal, whatever the binary rounding of the doubles makes of them.
#include "text/written_decimal.h"

#include <gtest/gtest.h>

using namespace palancola;

TEST(WrittenDecimal, AThirdAndASumAsWritten) {
    // 3 × 5.4 is 16.200000000000003 in double, 45 + 45 exactly 90, 46.35 +
    // 43.65 is 90 as written.
    const struct {
        double a;
        int factor;
        double b;
        bool exceeds;
    } products[] = {
        {6, 3, 18, false},     {5.4, 3, 16.2, false},
        {5.41, 3, 16.2, true}, {5.39, 3, 16.2, false},
        {15, 3, 30, true},     {10, 3, 30, false},
        {0, 3, 0, false},      {1e-300, 3, 0, true},
        {0.1, 3, 0.3, false},  {0.1, 3, 0.29999999999999999, false},  // the same double as 0.3
    };
    for (const auto& p : products)
        EXPECT_EQ(writtenProductExceeds(p.a, p.factor, p.b), p.exceeds) << p.factor << " × " << p.a << " > " << p.b;
    EXPECT_GT(3 * 5.4, 16.2);  // what the binary arithmetic says

    const struct {
        double a, b, c;
        bool reaches;
    } sums[] = {
        {45, 45, 90, true},
        {50, 40, 90, true},
        {46.35, 43.65, 90, true},
        {45, 44.5, 90, false},
        {44.999999999999, 45, 90, false},
        {0.1, 0.2, 0.3, true},
        {0.1, 0.2, 0.30000000000000004, false},  // 0.1 + 0.2 in double
    };
    for (const auto& s : sums)
        EXPECT_EQ(writtenSumReaches(s.a, s.b, s.c), s.reaches) << s.a << " + " << s.b << " >= " << s.c;
}
