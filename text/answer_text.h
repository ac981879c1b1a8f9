// A value as an answer to the dialogue: a text that the dialogue's field
// reader reads back to the very same single.
#pragma once
#include <string>

namespace palancola {

// The shortest decimal form that reads back to the value; "-0." for
// negative zero (the reader takes "-0" as the integer 0), "1e39" and
// "-1e39" for the infinities, "nan." and "-nan." for a NaN, which keeps
// its sign but not its payload.
std::string answerText(float value);

}  // namespace palancola
