// The free format in which data entry writes a number: seven significant
// digits, fixed or with an exponent, trailing zeros dropped, and a blank in
// front of a number that is not negative.
#pragma once
#include <string>

namespace palancola {

std::string formatFreeReal(float value);

}  // namespace palancola
