// The answers from a file or a pipe: the successive fields of standard
// input, with no prompt written. What the transcript cannot show is said
// on standard error at once, with its line: answers that the input did not
// hold, a field cut at full length, a field that is more than its number or
// holds none, a line that reads as a number with a decimal comma; input
// that cannot be read ends the program.
#pragma once
#include <string_view>
#include <vector>

#include "text/answer_extra.h"
#include "text/field_reader.h"

namespace palancola {

// An answer as the field reader took it, and its value.
struct Answer {
    Field field;
    float value = 0;
};

class AnswerStream {
public:
    explicit AnswerStream(int fd) : position_(fd) {}

    // The next field: the answer to the question. Past the end of the
    // input it is empty (the value 0), and counted as missing.
    Answer answer(std::string_view question, int layer);
    // The next field, whose value is not used: the answer to a pause,
    // which the input may leave out.
    void pauseAnswer();
    // After the last answer: a warning of the answers that were missing,
    // and a regular file given back what was read of it and not used, so
    // that the next program reading it starts at the first byte after the
    // last answer and its separator.
    void finish();
    // Every warning of the answers said, in order.
    const std::vector<AnswerWarning>& warnings() const { return warnings_; }

private:
    // The next field of the input, with a warning when it was cut.
    Field nextField();
    void warnNow(AnswerWarning warning);

    ReadPosition position_;
    std::vector<AnswerWarning> warnings_;
    long missingAnswers_ = 0;
    long lastCutLine_ = 0;  // the line of the last cut field warned of; 0 for none
};

}  // namespace palancola
