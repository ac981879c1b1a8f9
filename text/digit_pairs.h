// A whole number's decimal digits written backward from the end of their
// place, two at a time from a table of the hundred pairs: the numbers of a
// study's rows and of the drawings are written so, many thousands a run.
#pragma once
#include <cstdint>
#include <cstring>

namespace palancola {

inline constexpr char DIGIT_PAIRS[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Two digits, 00 to 99, written before place; returns where they begin.
inline char* writeDigitPair(char* place, std::uint64_t pair) {
    place -= 2;
    std::memcpy(place, DIGIT_PAIRS + 2 * pair, 2);
    return place;
}

// The digits of number, without leading zeros ("0" for zero), written
// before end; returns where they begin.
inline char* writeDigitsBefore(char* end, std::uint64_t number) {
    char* place = end;
    for (; number >= 100; number /= 100) place = writeDigitPair(place, number % 100);
    if (number >= 10) return writeDigitPair(place, number);
    *--place = static_cast<char>('0' + number);
    return place;
}

}  // namespace palancola
