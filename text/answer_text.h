// A value as an answer to the dialogue: a text that the dialogue's field
// reader reads back to the very same single.
#pragma once
#include <string>

namespace palancola {

// The shortest decimal form that reads back to the value; "-0." for
// negative zero (the reader takes "-0" as the integer 0), "1e39" and
// "-1e39" for the infinities, "nan." and "-nan." for a NaN, which keeps
// its sign but not its payload.
std::string answerText(float value);

// The text of a field as the field reader took it (its quotes gone), as an
// answer on a line of its own that reads back to the same field: what ends
// a field, a blank or a comma, can only have stood in quotes, so the text
// up to the last of them goes back into quotes. The reader took no quote
// inside those, and takes one after them, outside quotes, as a character.
// When the quoted text is a whole field's length the closing quote is left
// out: the reader ends the field at its last character, and would take the
// quote after it for the beginning of the next field; the line end after
// the answer is the field's separator.
std::string typedAnswerText(const std::string& fieldText);

}  // namespace palancola
