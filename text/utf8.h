// The well-formed UTF-8 sequences: no character encoded longer than it
// needs, no surrogates, nothing beyond U+10FFFF. The key decoder and the
// report's HTML escape both read characters by these rules.
#pragma once

namespace palancola {

// The length of the sequence that the byte begins: 1 for ASCII, 2 to 4 for
// a lead byte, 0 for a byte that begins none (a continuation byte, C0, C1,
// F5 to FF).
int utf8SequenceLength(unsigned char lead);

// The bytes that may follow the lead byte as the second of its sequence;
// every later byte lies in 80..BF.
struct ByteRange {
    unsigned char low;
    unsigned char high;
};
ByteRange utf8SecondByteRange(unsigned char lead);

}  // namespace palancola
