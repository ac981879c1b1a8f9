#include "console/typed_answer_warnings.h"

#include "io/streams.h"
#include "text/answer_text.h"

namespace palancola {

void TypedAnswerWarnings::note(std::string_view prompt, std::string_view line, float value) {
    const AnswerExtra extra = typedLineExtra(line);
    if (extra != AnswerExtra::none) warnings_.push_back(answerWarning(prompt, line, value, extra));
}

void TypedAnswerWarnings::sayAll() const {
    for (const std::string& text : warnings_) warn(text);
}

}  // namespace palancola
