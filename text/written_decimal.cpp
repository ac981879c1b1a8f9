#include "text/written_decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace palancola {

namespace {

// digits × 10^exponent, the digits a whole number in decimal.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

}  // namespace

// The shortest decimal that reads back to value, in its scientific form
// "d.ddde±x" taken apart.
static Decimal written(double value) {
    char text[40];
    const char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    const char* e = std::find(static_cast<const char*>(text), end, 'e');
    Decimal decimal;
    for (const char* c = text; c < e; ++c)
        if (*c != '.') decimal.digits += *c;
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    decimal.exponent = exponent - static_cast<int>(decimal.digits.size()) + 1;
    return decimal;
}

// The digits of the number counted in units of 10^exponent, an exponent
// no greater than its own.
static std::string digitsAt(const Decimal& decimal, int exponent) {
    return decimal.digits + std::string(static_cast<std::size_t>(decimal.exponent - exponent), '0');
}

// Whole numbers in decimal digits: their sum, a product by a small factor,
// and their order.
static std::string sum(const std::string& a, const std::string& b) {
    std::string total;
    int carry = 0;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry > 0; ++i) {
        const int digit =
            carry + (i < a.size() ? a[a.size() - 1 - i] - '0' : 0) + (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        total += static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    std::reverse(total.begin(), total.end());
    return total;
}

static std::string product(const std::string& a, int factor) {
    std::string total = "0";
    for (int i = 0; i < factor; ++i) total = sum(total, a);
    return total;
}

static int order(std::string a, std::string b) {
    a.erase(0, std::min(a.find_first_not_of('0'), a.size()));
    b.erase(0, std::min(b.find_first_not_of('0'), b.size()));
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

static bool sound(double value) { return std::isfinite(value) && value >= 0.0; }

bool writtenProductExceeds(double a, int factor, double b) {
    if (!sound(a) || !sound(b) || factor < 0) return a * factor > b;
    const Decimal x = written(a), y = written(b);
    const int exponent = std::min(x.exponent, y.exponent);
    return order(product(digitsAt(x, exponent), factor), digitsAt(y, exponent)) > 0;
}

bool writtenSumReaches(double a, double b, double c) {
    if (!sound(a) || !sound(b) || !sound(c)) return a + b >= c;
    const Decimal x = written(a), y = written(b), z = written(c);
    const int exponent = std::min({x.exponent, y.exponent, z.exponent});
    return order(sum(digitsAt(x, exponent), digitsAt(y, exponent)), digitsAt(z, exponent)) >= 0;
}

}  // namespace palancola
