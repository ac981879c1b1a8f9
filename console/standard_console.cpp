#include "console/standard_console.h"

#include <unistd.h>

#include "text/charset.h"
#include "terminal/terminal.h"

namespace palancola {

StandardConsole::StandardConsole()
    : inputIsTerminal_(isTerminal(STDIN_FILENO)),
      outputIsTerminal_(isTerminal(STDOUT_FILENO)),
      outputInWindow_(outputIsTerminal_ && takesEscapeSequences(STDOUT_FILENO)),
      stream_(STDIN_FILENO) {
    if (inputIsTerminal_ && !outputIsTerminal_) echo_.fd = openEchoTerminal();
    if (inputIsTerminal_) keysEdited_ = outputIsTerminal_ ? outputInWindow_ : takesEscapeSequences(echo_.fd);
    const bool utf8 = terminalIsUtf8();
    output_.utf8 = utf8;
    echo_.utf8 = utf8;
    decoder_.utf8 = utf8;
}

void StandardConsole::refreshScreenSize(ScreenModel& screen) {
    TerminalSize size;
    if (!readTerminalSize(screen.fd, size)) return;  // the size it had
    // After a resize the model keeps its cell inside the window and puts the
    // terminal's cursor there, so that the two agree again.
    if (setScreenSize(screen, size.width, size.height) && &screen == &output_) placeCursorAbsolute(screen);
}

void StandardConsole::send(ScreenModel& screen) {
    writeBytes(screen.fd, screen.bytes);
    screen.bytes.clear();
}

// Text into the window, kept for a repaint.
void StandardConsole::show(std::string_view text) {
    writeText(output_, text);
    shownSinceClear_ += text;
}

void StandardConsole::clear() {
    if (!outputInWindow_) return;
    refreshScreenSize(output_);
    blankWindow(output_);
    shownSinceClear_.clear();
    send(output_);
}

void StandardConsole::print(std::string_view text, bool lineEnd) {
    if (!outputInWindow_) {
        // Plain output: the bytes unchanged, in one write.
        std::string bytes(text);
        if (lineEnd) bytes += "\r\n";
        writeBytes(STDOUT_FILENO, bytes);
        return;
    }
    refreshScreenSize(output_);
    show(text);
    if (lineEnd) show("\r\n");
    send(output_);
}

float StandardConsole::ask(std::string_view question) {
    if (!inputIsTerminal_) return stream_.answer(question);
    return readPromptedReal(question);
}

void StandardConsole::pause(std::string_view text) {
    if (!inputIsTerminal_) {
        stream_.pauseAnswer();
        return;
    }
    typedLine(text);  // the value of a pause is not used
}

void StandardConsole::finishInput() {
    if (!inputIsTerminal_)
        stream_.finish();
    else
        typedWarnings_.sayAll();
}

const std::vector<AnswerWarning>& StandardConsole::answerWarnings() const {
    return inputIsTerminal_ ? typedWarnings_.warnings() : stream_.warnings();
}

}  // namespace palancola
