// A question on the echo terminal: standard input is a terminal, standard
// output is not (a file, or a pipe into tee). The prompt and the editing
// show on the terminal while the line is typed, then give way to the plain
// line that standard output receives.
#pragma once
#include "console/line_asker.h"
#include "terminal/edit_loop.h"
#include "terminal/screen_model.h"

namespace palancola {

class EchoTerminalAsker final : public LineAsker {
public:
    EchoTerminalAsker(int terminal, bool utf8, LineEditLoop& editing);
    std::string askLine(std::string_view prompt) override;

private:
    void startQuestion(std::string_view prompt);
    void eraseQuestion();

    // The terminal, and the scroll count when the question was written.
    ScreenModel screen_;
    long scrollsAtPrompt_ = 0;
    LineEditLoop& editing_;
};

}  // namespace palancola
