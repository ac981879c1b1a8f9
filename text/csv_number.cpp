#include "text/csv_number.h"

#include <charconv>
#include <cmath>

namespace palancola {

void appendCsvNumber(std::string& line, float value) {
    if (std::isnan(value)) {
        line += "nan";
        return;
    }
    char text[32];  // the longest shortest form of a single has 15 characters
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    line.append(text, end.ptr);
}

void appendCsvDouble(std::string& line, double value) {
    if (std::isnan(value)) {
        line += "nan";
        return;
    }
    char text[32];  // the longest shortest form of a double has 24 characters
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    line.append(text, end.ptr);
}

std::string csvNumber(float value) {
    std::string text;
    appendCsvNumber(text, value);
    return text;
}

}  // namespace palancola
