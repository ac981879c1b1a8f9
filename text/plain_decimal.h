// A plain decimal read to the nearest single without strtof where one
// division is sure to round it as strtof does: the numbers of a case file,
// of a study's line and of a sweep's cells are nearly all of that kind.
#pragma once
#include <optional>
#include <string_view>

namespace palancola {

// The single nearest the text, ties to even, for a text that is an
// optional sign, digits and at most one point, with a digit on one side of
// it at least ("12.5", "-.25", "18", "7."), whose digits as one whole
// number M are at most 2^24 and with at most 10 of them after the point;
// none for any other text (an exponent, more digits, a word), which strtof
// reads.
std::optional<float> plainDecimalSingle(std::string_view text);

}  // namespace palancola
