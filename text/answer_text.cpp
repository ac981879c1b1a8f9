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

std::string typedAnswerText(const std::string& fieldText) {
    const std::size_t last = fieldText.find_last_of(" \t,");
    if (last == std::string::npos) return fieldText;
    return '"' + fieldText.substr(0, last + 1) + '"' + fieldText.substr(last + 1);
}

}  // namespace palancola
