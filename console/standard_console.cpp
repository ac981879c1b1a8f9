#include "console/standard_console.h"

#include <unistd.h>
#include <string>

#include "console/echo_terminal_asker.h"
#include "console/line_terminal_asker.h"
#include "console/window_asker.h"
#include "terminal/terminal.h"
#include "text/answer_text.h"
#include "text/charset.h"
#include "text/field_reader.h"

namespace palancola {

// The character set matters only where a terminal shows the characters.
StandardConsole::StandardConsole(bool keepAnswers)
    : StandardConsole(keepAnswers, (isTerminal(STDIN_FILENO) || isTerminal(STDOUT_FILENO)) && terminalIsUtf8()) {}

StandardConsole::StandardConsole(bool keepAnswers, bool utf8)
    : keepAnswers_(keepAnswers), editing_(utf8), stream_(STDIN_FILENO) {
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
// first field; for an answer, what else the line holds is noted for the
// warnings at the end.
Answer StandardConsole::readPromptedField(std::string_view prompt, int layer) {
    const std::string line = asker_->askLine(prompt);
    ReadPosition position(line);
    Field field = readField(position);
    const float value = fieldToReal(field);
    if (layer >= 0) typedWarnings_.note(prompt, layer, line, value);
    return {std::move(field), value};
}

// An answer kept as it was typed, and its value.
float StandardConsole::keep(const Answer& answer) {
    if (keepAnswers_) {
        answersAsTyped_ += typedAnswerText(answer.field.text);
        answersAsTyped_ += '\n';
    }
    return answer.value;
}

float StandardConsole::ask(std::string_view question, int layer) {
    return keep(asker_ ? readPromptedField(question, layer) : stream_.answer(question, layer));
}

void StandardConsole::pause(std::string_view text) {
    if (keepAnswers_) answersAsTyped_ += '\n';
    if (!asker_) {
        stream_.pauseAnswer();
        return;
    }
    readPromptedField(text, -1);
}

void StandardConsole::finishInput() {
    if (!asker_)
        stream_.finish();
    else
        typedWarnings_.sayAll();
}

const std::vector<AnswerWarning>& StandardConsole::answerWarnings() const {
    return asker_ ? typedWarnings_.warnings() : stream_.warnings();
}

}  // namespace palancola
