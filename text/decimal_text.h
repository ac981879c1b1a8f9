// A number with a fixed count of decimals, as the design's checks and the
// report show their values: "40.931", "-0.500", "nan", "inf".
#pragma once
#include <string>

namespace palancola {

std::string decimalText(double value, int decimals);

}  // namespace palancola
