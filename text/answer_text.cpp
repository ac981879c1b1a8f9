#include "text/answer_text.h"

#include <cmath>

#include "text/csv_number.h"

namespace palancola {

std::string answerText(float value) {
    // An answer without a point or an exponent is read as an integer.
    if (std::isnan(value)) return std::signbit(value) ? "-nan." : "nan.";
    if (std::isinf(value)) return value < 0 ? "-1e39" : "1e39";
    if (value == 0.0f && std::signbit(value)) return "-0.";
    return csvNumber(value);
}

}  // namespace palancola
