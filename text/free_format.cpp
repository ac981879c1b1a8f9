#include "text/free_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace palancola {

// Drops the zeros at the end of the digits after a point, then the point
// itself when no digit follows it.
static void dropTrailingZeros(std::string& text) {
    if (text.find('.') == std::string::npos) return;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
}

std::string formatFreeReal(float value) {
    std::string text;
    if (std::isinf(value) || std::isnan(value)) {
        text = std::signbit(value) ? "-" : "";
        text += std::isinf(value) ? "inf" : "nan";
    } else if (std::fabs(value) < 1e7f && static_cast<float>(static_cast<long>(value)) == value) {
        // A whole number of at most seven digits: its seven significant
        // digits hold it exactly, and every decimal is a zero that is
        // dropped with the point, which leaves the integer's digits.
        text = std::signbit(value) ? "-" : "";
        text += std::to_string(std::labs(static_cast<long>(value)));
    } else {
        // The value widened to double (exactly) and rounded to seven
        // significant digits: d.dddddd times ten to the X.
        char rounded[32];
        std::snprintf(rounded, sizeof rounded, "%.6e", static_cast<double>(value));
        std::string scientific = rounded;
        std::size_t letter = scientific.find('e');
        int x = std::atoi(scientific.c_str() + letter + 1);
        bool negative = scientific[0] == '-';
        std::string digits;  // the seven significant digits
        for (std::size_t i = negative ? 1 : 0; i < letter; ++i) {
            if (scientific[i] != '.') digits.push_back(scientific[i]);
        }

        // From X = -4 up to 6 the seven digits are written in fixed
        // notation, with 6 - X decimals; otherwise as one digit, the point,
        // six digits and an exponent of at least three digits. Either way the
        // zeros at the end of the decimals are dropped.
        text = negative ? "-" : "";
        if (x >= -4 && x < 7) {
            if (x >= 0) {
                text += digits.substr(0, static_cast<std::size_t>(x) + 1);
                text += '.';
                text += digits.substr(static_cast<std::size_t>(x) + 1);
            } else {
                text += "0.";
                text.append(static_cast<std::size_t>(-x - 1), '0');
                text += digits;
            }
            dropTrailingZeros(text);
        } else {
            text += digits.substr(0, 1);
            text += '.';
            text += digits.substr(1);
            dropTrailingZeros(text);
            char exponent[16];
            std::snprintf(exponent, sizeof exponent, "e%c%03d", x < 0 ? '-' : '+', std::abs(x));
            text += exponent;
        }
    }

    // A blank in front of a number that is not negative.
    if (text[0] != '-') text.insert(0, 1, ' ');
    return text;
}

}  // namespace palancola
