/*
 * Writes values and fields as answers that the dialogue's field reader reads back unchanged,
 * handling the forms that plain shortest decimals would lose.
 */
#include "text/answer_text.h"

#include <cmath>

#include "text/csv_number.h"
#include "text/field_reader.h"

namespace palancola {

std::string answerText(float value) {
    // An answer without a point or an exponent is read as an integer.
    if (std::isnan(value)) return std::signbit(value) ? "-nan." : "nan.";
    // 1e39 lies beyond the largest single, about 3.4e38.
    if (std::isinf(value)) return value < 0 ? "-1e39" : "1e39";
    if (value == 0.0f && std::signbit(value)) return "-0.";
    return csvNumber(value);
}

std::string typedAnswerText(const std::string& fieldText) {
    const std::size_t last = fieldText.find_last_of(" \t,");
    if (last == std::string::npos) return fieldText;
    // The field 1.5, 2 becomes "1.5, "2, quoted up to its last blank.
    std::string text = '"' + fieldText.substr(0, last + 1);
    if (last + 1 < static_cast<std::size_t>(FIELD_MAX_LENGTH)) text += '"' + fieldText.substr(last + 1);
    return text;
}

}  // namespace palancola
