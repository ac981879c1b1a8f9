// The console of the program: standard input and standard output, each a
// terminal, a file or a pipe. It picks, when it starts, how questions are
// asked: from a file or a pipe the answers are the successive fields of the
// stream; at a terminal each answer is the first field of a line typed, in
// the program's window, on the echo terminal, or on a terminal that takes
// no escape sequences and edits the line itself.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/answer_stream.h"
#include "console/console.h"
#include "console/line_asker.h"
#include "console/typed_answer_warnings.h"
#include "console/window.h"
#include "terminal/edit_loop.h"

namespace palancola {

class StandardConsole final : public Console {
public:
    // keepAnswers: the answers are kept as typed, for answersAsTyped().
    explicit StandardConsole(bool keepAnswers);
    StandardConsole(const StandardConsole&) = delete;
    StandardConsole& operator=(const StandardConsole&) = delete;

    float ask(std::string_view question, int layer) override;
    void pause(std::string_view text) override;
    void print(std::string_view text, bool lineEnd) override;
    void clear() override;
    // After the last answer of the dialogue: from a file or a pipe, the
    // warning of answers missing, and the unused input given back; at a
    // terminal, the warnings of the answers typed.
    void finishInput();
    // The warnings of the answers, in order.
    const std::vector<AnswerWarning>& answerWarnings() const;
    // The answers so far as typed, a line each, a pause an empty line: the
    // text of an input file that gives the same run again. Empty unless
    // the console keeps them.
    const std::string& answersAsTyped() const { return answersAsTyped_; }

private:
    // utf8: the terminal's characters are UTF-8, else a byte each.
    StandardConsole(bool keepAnswers, bool utf8);
    // layer: of the answer, as the dialogue asks it; -1 for a pause.
    Answer readPromptedField(std::string_view prompt, int layer);
    float keep(const Answer& answer);

    const bool keepAnswers_;
    // Standard output's window, when it is a terminal that takes escape
    // sequences; otherwise output is plain bytes.
    std::optional<Window> window_;
    // Keys typed ahead wait here for the next edit, for the whole run.
    LineEditLoop editing_;
    // How a question is asked when standard input is a terminal; none when
    // the answers come from standard input's stream.
    std::unique_ptr<LineAsker> asker_;
    AnswerStream stream_;
    TypedAnswerWarnings typedWarnings_;
    std::string answersAsTyped_;
};

}  // namespace palancola
