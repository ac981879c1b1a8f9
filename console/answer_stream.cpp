#include "console/answer_stream.h"

#include <cstring>
#include <string>
#include <utility>

#include "io/messages.h"
#include "io/streams.h"

namespace palancola {

Field AnswerStream::nextField() {
    // A field never spans two lines, so the line before it is its line.
    const long line = position_.lineNumber();
    Field field = readField(position_);
    if (position_.readError() != 0) endWithStreamError(tr("cannot read standard input"), position_.readError());
    // The rest of a long field is read as the next answers; one warning for
    // the line will do.
    if (field.cut && line != lastCutLine_) {
        lastCutLine_ = line;
        warnNow(cutFieldWarning(line));
    }
    return field;
}

void AnswerStream::warnNow(AnswerWarning warning) {
    warn(warningText(warning));
    warnings_.push_back(std::move(warning));
}

Answer AnswerStream::answer(std::string_view question, int layer) {
    const long line = position_.lineNumber();
    const long linesEnded = position_.linesEnded();
    Field field = nextField();
    // An answer that ends a line such as "1,5": the line was two answers.
    if (position_.linesEnded() != linesEnded && readsAsDecimalComma(position_.endedLine()))
        warnNow(twoAnswersWarning(line, position_.endedLine()));
    // Nothing but blanks before the end of the input: the answer was not there.
    if (field.text.empty() && position_.streamEnded()) ++missingAnswers_;
    const FieldValue value = convertField(field);
    const AnswerExtra extra = fieldExtra(field, value);
    if (extra != AnswerExtra::none) warnNow(answerWarning(line, question, field.text, value.value, extra, layer));
    return {std::move(field), value.value};
}

void AnswerStream::pauseAnswer() { nextField(); }

void AnswerStream::finish() {
    if (missingAnswers_ > 0) warnNow(answersMissingWarning(missingAnswers_));
    const int error = position_.giveBackUnread();
    if (error != 0) warn(placed(tr("cannot give back the unread input: %s"), {std::strerror(error)}));
}

}  // namespace palancola
