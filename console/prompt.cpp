// Every value typed at a terminal is read here: a prompt, an edited line and
// its first field. From a file or a pipe the answers are the AnswerStream's.
#include <string>
#include <unistd.h>

#include "terminal/line_editor.h"
#include "terminal/screen_model.h"
#include "console/standard_console.h"
#include "terminal/terminal.h"

namespace palancola {

float StandardConsole::readPromptedReal(std::string_view prompt) {
    const std::string line = typedLine(prompt);
    ReadPosition position(line);
    const float value = fieldToReal(readField(position));
    typedWarnings_.note(prompt, line, value);
    return value;
}

std::string StandardConsole::typedLine(std::string_view prompt) {
    if (!keysEdited_) return askOnLineTerminal(prompt);
    if (outputInWindow_) return askInWindow(prompt);
    return askOnEchoTerminal(prompt);
}

std::string StandardConsole::askInWindow(std::string_view prompt) {
    refreshScreenSize(output_);
    show(prompt);
    show("? ");
    send(output_);
    std::string line = editLine(output_, prompt);
    shownSinceClear_ += line;
    show("\r\n");
    send(output_);
    return line;
}

// Standard input a terminal, standard output not (a file, or a pipe into
// tee): the prompt and the editing show on the terminal while the line is
// typed, then give way to the plain line that standard output receives.
std::string StandardConsole::askOnEchoTerminal(std::string_view prompt) {
    waitForPipeReader(STDOUT_FILENO);
    refreshScreenSize(echo_);
    startEchoQuestion(prompt);
    send(echo_);
    std::string line = editLine(echo_, prompt);
    eraseEchoQuestion();
    send(echo_);

    std::string transcript(prompt);
    transcript += "? ";
    transcript += line;
    transcript += "\r\n";
    writeBytes(STDOUT_FILENO, transcript);
    return line;
}

// What else is on the echo terminal is not ours to know: the prompt starts
// in column 1 of the cursor's row, taken as the bottom row.
void StandardConsole::startEchoQuestion(std::string_view prompt) {
    echo_.bytes += '\r';
    echo_.column = 1;
    echo_.row = echo_.height;
    echo_.pendingWrap = false;
    echoScrollsAtPrompt_ = echo_.scrollCount;
    writeText(echo_, prompt);
    writeText(echo_, "? ");
}

// Back to the prompt's first cell, and the question blanked from there on.
void StandardConsole::eraseEchoQuestion() {
    const long promptRow = echo_.height - (echo_.scrollCount - echoScrollsAtPrompt_);
    moveCursor(echo_, 1, promptRow < 1 ? 1 : static_cast<int>(promptRow));
    blankToEnd(echo_);
}

// A terminal that takes no escape sequences: the prompt as plain text, and
// the line as the terminal's own editing gives it, echoed by the terminal
// with its line end. Standard output, when it is not that terminal, gets
// the plain line afterwards.
std::string StandardConsole::askOnLineTerminal(std::string_view prompt) {
    std::string question(prompt);
    question += "? ";
    const int terminal = outputIsTerminal_ ? STDOUT_FILENO : echo_.fd;
    if (!outputIsTerminal_) waitForPipeReader(STDOUT_FILENO);
    enterKeyboardMode(KeyboardMode::lines);
    // A stop or a resize before this question has nothing to draw again:
    // the mode has just been set, and the question is still to be written.
    waitForTerminal(0);
    writeBytes(terminal, question);
    std::string line;
    for (;;) {
        const TerminalEvents events = waitForTerminal(WAIT_FOREVER);
        if (events.continued) {
            // Back from a stop, below what the shell wrote: the mode again,
            // and the question.
            enterKeyboardMode(KeyboardMode::lines);
            writeBytes(terminal, question);
        }
        if (!events.keyboard) continue;
        unsigned char bytes[4096];  // a whole line of the terminal's own editing
        const long count = readKeyboard(bytes, sizeof bytes);
        if (count < 0) continue;
        line.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        else
            writeBytes(terminal, "\r\n");  // ended by Ctrl+D: nothing echoed a line end
        break;
    }
    if (!outputIsTerminal_) {
        std::string transcript = question + line + "\r\n";
        writeBytes(STDOUT_FILENO, transcript);
    }
    return line;
}

}  // namespace palancola
