#include "text/csv_number.h"

#include <charconv>
#include <cmath>

namespace palancola {

// The longest shortest form has 15 characters for a single, 24 for a double.
template <typename Real>
static void appendShortest(std::string& line, Real value) {
    if (std::isnan(value)) {
        line += "nan";
        return;
    }
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    line.append(text, end.ptr);
}

void appendCsvNumber(std::string& line, float value) { appendShortest(line, value); }

void appendCsvDouble(std::string& line, double value) { appendShortest(line, value); }

std::string csvNumber(float value) {
    std::string text;
    appendCsvNumber(text, value);
    return text;
}

}  // namespace palancola
