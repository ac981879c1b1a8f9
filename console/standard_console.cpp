#include "console/standard_console.h"

#include <string>
#include <unistd.h>

#include "console/echo_terminal_asker.h"
#include "console/line_terminal_asker.h"
#include "console/window_asker.h"
#include "terminal/terminal.h"
#include "text/charset.h"
#include "text/field_reader.h"

namespace palancola {

StandardConsole::StandardConsole() : editing_(terminalIsUtf8()), stream_(STDIN_FILENO) {
    const bool utf8 = terminalIsUtf8();
    const bool outputIsTerminal = isTerminal(STDOUT_FILENO);
    if (outputIsTerminal && takesEscapeSequences(STDOUT_FILENO)) window_.emplace(utf8);
    if (!isTerminal(STDIN_FILENO)) return;

    // The terminal that shows the editing when standard output is not one.
    const int echoTerminal = outputIsTerminal ? -1 : openEchoTerminal();
    // Whether the program edits the lines itself, else the terminal does.
    const bool keysEdited = outputIsTerminal ? window_.has_value() : takesEscapeSequences(echoTerminal);
    if (!keysEdited)
        asker_ = std::make_unique<LineTerminalAsker>(outputIsTerminal ? STDOUT_FILENO : echoTerminal, outputIsTerminal);
    else if (window_)
        asker_ = std::make_unique<WindowAsker>(*window_, editing_);
    else
        asker_ = std::make_unique<EchoTerminalAsker>(echoTerminal, utf8, editing_);
}

void StandardConsole::clear() {
    if (window_) window_->clear();
}

void StandardConsole::print(std::string_view text, bool lineEnd) {
    if (window_) {
        window_->print(text, lineEnd);
        return;
    }
    // Plain output: the bytes unchanged, in one write.
    std::string bytes(text);
    if (lineEnd) bytes += "\r\n";
    writeBytes(STDOUT_FILENO, bytes);
}

// Every value typed at a terminal is read here: a prompt, a line, and its
// first field.
float StandardConsole::readPromptedReal(std::string_view prompt) {
    const std::string line = asker_->askLine(prompt);
    ReadPosition position(line);
    return fieldToReal(readField(position));
}

float StandardConsole::ask(std::string_view question) {
    if (!asker_) return stream_.answer();
    return readPromptedReal(question);
}

void StandardConsole::pause(std::string_view text) {
    if (!asker_) {
        stream_.pauseAnswer();
        return;
    }
    readPromptedReal(text);
}

void StandardConsole::finishInput() {
    if (!asker_) stream_.finish();
}

}  // namespace palancola
