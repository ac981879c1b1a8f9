#include "console/echo_terminal_asker.h"

#include <unistd.h>

#include "terminal/terminal.h"

namespace palancola {

EchoTerminalAsker::EchoTerminalAsker(int terminal, bool utf8, LineEditLoop& editing) : editing_(editing) {
    screen_.fd = terminal;
    screen_.utf8 = utf8;
}

std::string EchoTerminalAsker::askLine(std::string_view prompt) {
    waitForPipeReader(STDOUT_FILENO);
    refreshScreenSize(screen_, false);
    startQuestion(prompt);
    sendScreen(screen_);
    // Not our window: after a resize the question is written again where
    // it stood; after a stop, below what the shell wrote.
    std::string line = editing_.editLine(screen_, false, [&](EditLine& edited, bool continued) {
        if (!continued) eraseQuestion();
        refreshScreenSize(screen_, false);
        startQuestion(prompt);
        redrawLine(edited, screen_);
    });
    eraseQuestion();
    sendScreen(screen_);

    std::string transcript(prompt);
    transcript += "? ";
    transcript += line;
    transcript += "\r\n";
    writeBytes(STDOUT_FILENO, transcript);
    return line;
}

// What else is on the terminal is not ours to know: the prompt starts in
// column 1 of the cursor's row, taken as the bottom row.
void EchoTerminalAsker::startQuestion(std::string_view prompt) {
    screen_.bytes += '\r';
    screen_.column = 1;
    screen_.row = screen_.height;
    screen_.pendingWrap = false;
    scrollsAtPrompt_ = screen_.scrollCount;
    writeText(screen_, prompt);
    writeText(screen_, "? ");
}

// Back to the prompt's first cell, and the question blanked from there on.
void EchoTerminalAsker::eraseQuestion() {
    const long promptRow = screen_.height - (screen_.scrollCount - scrollsAtPrompt_);
    moveCursor(screen_, 1, promptRow < 1 ? 1 : static_cast<int>(promptRow));
    blankToEnd(screen_);
}

}  // namespace palancola
