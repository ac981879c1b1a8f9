// The console of the program: standard input and standard output, each a
// terminal, a file or a pipe. On a terminal the output keeps the program's
// own model of the window and every answer is a line edited in place; from a
// file or a pipe the answers are the successive fields of the stream. A
// terminal that takes no escape sequences gets plain lines, and edits the
// answers itself.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "console/answer_stream.h"
#include "console/console.h"
#include "console/typed_answer_warnings.h"
#include "terminal/keys.h"
#include "terminal/line_editor.h"
#include "terminal/screen_model.h"

namespace palancola {

class StandardConsole final : public Console {
public:
    StandardConsole();
    StandardConsole(const StandardConsole&) = delete;
    StandardConsole& operator=(const StandardConsole&) = delete;

    float ask(std::string_view question) override;
    void pause(std::string_view text) override;
    void print(std::string_view text, bool lineEnd) override;
    void clear() override;
    // After the last answer of the dialogue: from a file or a pipe, the
    // warning of answers missing, and the unused input given back; at a
    // terminal, the warnings of the answers typed.
    void finishInput();
    // The answers that were not wholly the number taken, in order.
    const std::vector<AnswerWarning>& answerWarnings() const;

private:
    float readPromptedReal(std::string_view prompt);
    std::string typedLine(std::string_view prompt);
    std::string askInWindow(std::string_view prompt);
    std::string askOnEchoTerminal(std::string_view prompt);
    std::string askOnLineTerminal(std::string_view prompt);
    std::string editLine(ScreenModel& screen, std::string_view prompt);
    void waitForKeys(ScreenModel& screen, EditLine& line, std::string_view prompt);
    void readKeys();
    void repaintWindow(EditLine& line);
    std::string_view textThatFits(const EditLine& line) const;
    void startEchoQuestion(std::string_view prompt);
    void eraseEchoQuestion();
    void show(std::string_view text);
    void refreshScreenSize(ScreenModel& screen);
    void send(ScreenModel& screen);

    const bool inputIsTerminal_;
    const bool outputIsTerminal_;
    // Standard output is a terminal that takes escape sequences.
    const bool outputInWindow_;
    // Standard input is a terminal whose lines the program edits itself
    // (else, at a terminal, they are edited by the terminal).
    bool keysEdited_ = false;
    // Standard output's window when it is such a terminal. The program
    // starts with a cleared screen, so the model may start in the top-left
    // cell. What it shows since it was last cleared is kept as text, to be
    // drawn again when the window changes size or after a stop.
    ScreenModel output_;
    std::string shownSinceClear_;
    // The terminal that shows the editing when standard output goes to a
    // file or a pipe while the keys come from a terminal, and the scroll
    // count when the question there was written.
    ScreenModel echo_;
    long echoScrollsAtPrompt_ = 0;
    // Keys typed ahead wait here for the next edit, for the whole run.
    KeyQueue keys_;
    KeyDecoder decoder_;
    // Standard input when it is a file or a pipe.
    AnswerStream stream_;
    TypedAnswerWarnings typedWarnings_;
};

}  // namespace palancola
