/*
 * Sorts each typed line as it comes and puts the warnings into words only in sayAll, which leaves
 * the list as it was, so a second call repeats them.
 */
#include "console/typed_answer_warnings.h"

#include "io/streams.h"

namespace palancola {

void TypedAnswerWarnings::note(std::string_view prompt, int layer, std::string_view line, float value) {
    const AnswerExtra extra = typedLineExtra(line);
    if (extra != AnswerExtra::none) warnings_.push_back(answerWarning(0, prompt, line, value, extra, layer));
}

void TypedAnswerWarnings::sayAll() const {
    for (const AnswerWarning& warning : warnings_) warn(warningText(warning));
}

}  // namespace palancola
