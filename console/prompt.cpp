// Every value typed at a terminal is read here: a prompt, an edited line and
// its first field. From a file or a pipe the answers are the AnswerStream's.
#include <string>
#include <unistd.h>

#include "console/line_editor.h"
#include "console/standard_console.h"
#include "console/terminal.h"

float StandardConsole::readPromptedReal(std::string_view prompt) {
    std::string line;
    if (outputIsTerminal_) {
        refreshScreenSize(output_);
        writeText(output_, prompt);
        writeText(output_, "? ");
        send(output_);
        line = editLine(output_);
        writeText(output_, "\r\n");
        send(output_);
    } else {
        line = editOnEchoTerminal(prompt);
    }
    ReadPosition position(line);
    return fieldToReal(readField(position));
}

// Standard input a terminal, standard output not (a file, or a pipe into
// tee): the prompt and the editing show on the terminal while the line is
// typed, then give way to the plain line that standard output receives.
std::string StandardConsole::editOnEchoTerminal(std::string_view prompt) {
    ScreenModel& echo = echo_;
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
    send(echo);
    std::string line = editLine(echo);

    const long promptRow = echo.height - (echo.scrollCount - scrollsBefore);
    moveCursor(echo, 1, promptRow < 1 ? 1 : promptRow);
    echo.bytes += "\x1b[J";
    send(echo);

    std::string transcript(prompt);
    transcript += "? ";
    transcript += line;
    transcript += "\r\n";
    writeBytes(STDOUT_FILENO, transcript);
    return line;
}

// Looks at the keyboard once: waits up to timeoutMs for bytes and decodes
// all that came. A sequence begun and not continued in time is settled.
void StandardConsole::lookAtKeyboard(int timeoutMs) {
    unsigned char bytes[512];
    const size_t count = readKeyboard(bytes, sizeof bytes, timeoutMs);
    for (size_t i = 0; i < count; ++i) decodeByte(decoder_, bytes[i], keys_);
    if (count == 0 && decoder_.length > 0) settleSequence(decoder_, keys_);
}

// Edits one line on the terminal, taking keys from the queue of the run,
// and returns its text without a line end.
std::string StandardConsole::editLine(ScreenModel& screen) {
    enableRawMode();
    refreshScreenSize(screen);
    EditLine line;
    beginEdit(line, screen);
    send(screen);
    for (;;) {
        while (!keyWaits(keys_)) lookAtKeyboard(decoder_.length > 0 ? ESCAPE_WAIT_MS : KEY_POLL_INTERVAL_MS);
        const bool ended = editKey(line, screen, takeKey(keys_));
        send(screen);
        if (ended) return line.text;
    }
}
