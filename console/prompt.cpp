#include "console/prompt.h"

#include <string>
#include <unistd.h>

#include "console/edit_screen.h"
#include "console/field_reader.h"
#include "console/line_editor.h"
#include "console/terminal.h"

// Standard input a terminal, standard output not (a file, or a pipe into
// tee): the prompt and the editing show on the terminal while the line is
// typed, then give way to the plain line that standard output receives.
static std::string editOnEchoTerminal(std::string_view prompt, ScreenModel& echo) {
    waitForPipeReader(STDOUT_FILENO);
    refreshScreenSize(echo);
    // What else is on that terminal is not ours to know: the prompt starts
    // in column 1 of the cursor's row, taken as the bottom row.
    echo.bytes += '\r';
    echo.column = 1;
    echo.row = echo.height;
    echo.pendingWrap = false;
    const long scrollsBefore = echo.scrollCount;
    writeText(echo, prompt);
    writeText(echo, "? ");
    sendScreen(echo);
    std::string line = editLine();

    const long promptRow = echo.height - (echo.scrollCount - scrollsBefore);
    moveCursor(echo, 1, promptRow < 1 ? 1 : promptRow);
    echo.bytes += "\x1b[J";
    sendScreen(echo);

    std::string transcript(prompt);
    transcript += "? ";
    transcript += line;
    transcript += "\r\n";
    writeBytes(STDOUT_FILENO, transcript);
    return line;
}

float readPromptedReal(std::string_view prompt) {
    if (!stdinIsTerminal()) {
        // From a file or a pipe nothing is written: the next field of the
        // stream is the answer, and every read past its end gives 0.
        static ReadPosition stream(STDIN_FILENO);
        return fieldToReal(readField(stream));
    }
    ScreenModel& screen = editScreen();
    std::string line;
    if (screen.fd == STDOUT_FILENO) {
        refreshScreenSize(screen);
        writeText(screen, prompt);
        writeText(screen, "? ");
        sendScreen(screen);
        line = editLine();
        writeText(screen, "\r\n");
        sendScreen(screen);
    } else {
        line = editOnEchoTerminal(prompt, screen);
    }
    ReadPosition position(line);
    return fieldToReal(readField(position));
}
