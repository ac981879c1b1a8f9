#include "text/decimal_text.h"

#include <charconv>
#include <cmath>

namespace palancola {

// to_chars rounds the exact binary value to nearest, as printf does, and
// costs far less; a value too long for the buffer is shown by its exponent.
std::string decimalText(double value, int decimals) {
    if (std::isnan(value)) return "nan";
    char text[64];
    std::to_chars_result end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (end.ec != std::errc()) end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 3);
    return std::string(text, end.ptr);
}

}  // namespace palancola
