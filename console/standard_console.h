// The console of the program: standard input and standard output, each a
// terminal, a file or a pipe. On a terminal the output keeps the program's
// own model of the window and every answer is a line edited in place; from a
// file or a pipe the answers are the successive fields of the stream.
#pragma once
#include <string>
#include <string_view>

#include "console/answer_stream.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/screen_model.h"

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
    // warning of answers missing, and the unused input given back.
    void finishInput();

private:
    float readPromptedReal(std::string_view prompt);
    std::string editOnEchoTerminal(std::string_view prompt);
    std::string editLine(ScreenModel& screen);
    void lookAtKeyboard(int timeoutMs);
    // The screen the line editor works on: standard output when it is a
    // terminal, otherwise the terminal the keys come from.
    ScreenModel& editScreen() { return outputIsTerminal_ ? output_ : echo_; }
    void refreshScreenSize(ScreenModel& screen);
    void send(ScreenModel& screen);

    const bool inputIsTerminal_;
    const bool outputIsTerminal_;
    // Standard output's window when it is a terminal. The program starts
    // with a cleared screen, so the model may start in the top-left cell.
    ScreenModel output_;
    // The terminal that shows the editing when standard output goes to a
    // file or a pipe while the keys come from a terminal.
    ScreenModel echo_;
    // Keys typed ahead wait here for the next edit, for the whole run.
    KeyQueue keys_;
    KeyDecoder decoder_;
    // Standard input when it is a file or a pipe.
    AnswerStream stream_;
};
