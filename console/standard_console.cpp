#include "console/standard_console.h"

#include <unistd.h>

#include "console/line_editor.h"
#include "console/terminal.h"

StandardConsole::StandardConsole()
    : inputIsTerminal_(isTerminal(STDIN_FILENO)), outputIsTerminal_(isTerminal(STDOUT_FILENO)), stream_(STDIN_FILENO) {
    if (inputIsTerminal_ && !outputIsTerminal_) echo_.fd = openEchoTerminal();
}

void StandardConsole::refreshScreenSize(ScreenModel& screen) {
    const TerminalSize size = terminalSize(screen.fd);
    // After a resize the model keeps its cell inside the window and puts the
    // terminal's cursor there, so that the two agree again.
    if (setScreenSize(screen, size.width, size.height) && &screen == &output_) placeCursorAbsolute(screen);
}

void StandardConsole::send(ScreenModel& screen) {
    writeBytes(screen.fd, screen.bytes);
    screen.bytes.clear();
}

void StandardConsole::clear() {
    if (!outputIsTerminal_) return;
    refreshScreenSize(output_);
    blankWindow(output_);
    send(output_);
}

void StandardConsole::print(std::string_view text, bool lineEnd) {
    if (!outputIsTerminal_) {
        // Plain output: the bytes unchanged, in one write.
        std::string bytes(text);
        if (lineEnd) bytes += "\r\n";
        writeBytes(STDOUT_FILENO, bytes);
        return;
    }
    refreshScreenSize(output_);
    writeText(output_, text);
    if (lineEnd) writeText(output_, "\r\n");
    send(output_);
}

float StandardConsole::ask(std::string_view question) {
    if (!inputIsTerminal_) return stream_.answer();
    return readPromptedReal(question);
}

void StandardConsole::pause(std::string_view text) {
    if (!inputIsTerminal_) {
        stream_.pauseAnswer();
        return;
    }
    readPromptedReal(text);
}

void StandardConsole::finishInput() {
    if (!inputIsTerminal_) stream_.finish();
}
