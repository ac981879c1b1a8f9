// Comparisons of numbers as they were written. A double read from a file or
// a cell is taken as the shortest decimal that reads back to it, which is
// the decimal written whenever that had at most 15 significant digits, and
// the sum or the product is worked out on those decimals exactly: values
// equal as written stay equal (3 × 5.4 is 16.2, where in binary it comes
// out above 16.2, and 45 + 45 is 90).
#pragma once

namespace palancola {

// Whether factor × a exceeds b, for a and b finite and not negative (any
// other values are compared in double).
bool writtenProductExceeds(double a, int factor, double b);

// Whether a + b reaches c (is c or more), likewise.
bool writtenSumReaches(double a, double b, double c);

}  // namespace palancola
