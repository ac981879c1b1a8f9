// The text of a study's progress line.
#include "batch/progress.h"

#include <gtest/gtest.h>

using namespace palancola;

namespace {

TEST(ProgressText, CasesPaceAndTimeLeft) {
    // A quarter of the bytes in 2 s: 6 s to go at the same pace.
    EXPECT_EQ(progressText(1200, 2.0, 1000, 4000), "palancola: 1200 cases, 600 cases/s, 0:06 left");
    // A study of unknown size (a pipe): no time left.
    EXPECT_EQ(progressText(1200, 2.0, 1000, 0), "palancola: 1200 cases, 600 cases/s");
    // Minutes, and hours from an hour on; nothing done yet: no estimate.
    EXPECT_EQ(progressText(10, 1.5, 1, 2000), "palancola: 10 cases, 6 cases/s, 49:59 left");
    EXPECT_EQ(progressText(10, 4.0, 1, 1000), "palancola: 10 cases, 2 cases/s, 1:06:36 left");
    EXPECT_EQ(progressText(0, 1.0, 0, 1000), "palancola: 0 cases, 0 cases/s");
    // Everything done.
    EXPECT_EQ(progressText(500, 2.5, 1000, 1000), "palancola: 500 cases, 200 cases/s, 0:00 left");
}

}  // namespace
