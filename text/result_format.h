// Result values in the program's numeric mask: four integer positions, the
// point and three decimals, right-aligned. A value too wide for the field
// grows it behind a leading "%", or takes an exponent form.
#pragma once
#include <string>
#include <string_view>

namespace palancola {

constexpr std::string_view RESULT_MASK = "####.###";

// The field text of one value: 8 to 14 characters, no line end.
std::string formatResultValue(float value);
// The same without the blanks that right-align it in the field.
std::string trimmedResultValue(float value);

}  // namespace palancola
