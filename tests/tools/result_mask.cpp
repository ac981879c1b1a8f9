// For the tests of the built program: each line of standard input is a
// number as the CSV writes it; each line of output is that number in the
// result mask, as a result block shows it. A CSV number reads back to the
// very bits it came from, so the mask of it is the dialogue's text for the
// same value (but for the sign of a NaN, which the CSV does not carry).
#include <cstdlib>
#include <iostream>
#include <string>

#include "text/result_format.h"

using namespace palancola;

int main() {
    std::string text;
    while (std::getline(std::cin, text)) std::cout << formatResultValue(std::strtof(text.c_str(), nullptr)) << '\n';
    return std::cout.good() ? 0 : 1;
}
