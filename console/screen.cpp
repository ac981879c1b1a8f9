#include "console/screen.h"

#include <unistd.h>

#include "console/edit_screen.h"
#include "console/free_format.h"
#include "console/terminal.h"

// The window of standard output when it is a terminal: every output goes
// through this model. The program starts with a cleared screen, so the
// model may start in the top-left cell.
static ScreenModel& outputScreen() {
    static ScreenModel screen;
    return screen;
}

ScreenModel& editScreen() {
    if (stdoutIsTerminal()) return outputScreen();
    static ScreenModel echo = [] {
        ScreenModel screen;
        screen.fd = echoTerminalFd();
        return screen;
    }();
    return echo;
}

void refreshScreenSize(ScreenModel& screen) {
    const TerminalSize size = terminalSize(screen.fd);
    // After a resize the model keeps its cell inside the window and puts the
    // terminal's cursor there, so that the two agree again.
    if (setScreenSize(screen, size.width, size.height) && &screen == &outputScreen()) placeCursorAbsolute(screen);
}

void sendScreen(ScreenModel& screen) {
    writeBytes(screen.fd, screen.bytes);
    screen.bytes.clear();
}

void clearScreen() {
    if (!stdoutIsTerminal()) return;
    ScreenModel& screen = outputScreen();
    refreshScreenSize(screen);
    blankWindow(screen);
    sendScreen(screen);
}

void printText(std::string_view text, bool lineEnd) {
    if (!stdoutIsTerminal()) {
        // Plain output: the bytes unchanged, in one write.
        std::string bytes(text);
        if (lineEnd) bytes += "\r\n";
        writeBytes(STDOUT_FILENO, bytes);
        return;
    }
    ScreenModel& screen = outputScreen();
    refreshScreenSize(screen);
    writeText(screen, text);
    if (lineEnd) writeText(screen, "\r\n");
    sendScreen(screen);
}

void printLineEnd() { printText("", true); }

void printFreeReal(float value, bool lineEnd) { printText(formatFreeReal(value), lineEnd); }
