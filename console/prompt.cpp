// Every value the program receives is read here: a prompt and an edited line
// on a terminal, or the next field of the input stream otherwise.
#include <string>
#include <unistd.h>
#include <vector>

#include "console/line_editor.h"
#include "console/screen_model.h"
#include "console/standard_console.h"
#include "console/terminal.h"

float StandardConsole::readPromptedReal(std::string_view prompt) {
    if (!inputIsTerminal_) {
        // From a file or a pipe nothing is written: the next field of the
        // stream is the answer, and every read past its end gives 0.
        return fieldToReal(readField(stream_));
    }
    std::string line;
    if (!keysEdited_)
        line = askOnLineTerminal(prompt);
    else if (outputInWindow_)
        line = askInWindow(prompt);
    else
        line = askOnEchoTerminal(prompt);
    ReadPosition position(line);
    return fieldToReal(readField(position));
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
    echo_.bytes += "\x1b[J";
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

// Reads what the keyboard has, no more bytes than the key queue has room
// for whatever they turn out to be; the rest waits in the terminal.
void StandardConsole::readKeys() {
    unsigned char bytes[KEY_QUEUE_SLOTS];
    const int room = keyRoom(keys_) - KEYS_HELD_MAX;
    if (room <= 0) return;
    const long count = readKeyboard(bytes, static_cast<size_t>(room));
    for (long i = 0; i < count; ++i) decodeByte(decoder_, bytes[i], keys_);
}

// Waits for keys: with no time limit, but for the rest of a sequence begun,
// which gets ESCAPE_WAIT_MS. A resize, or a continue after a stop, draws the
// question and its line again at once.
void StandardConsole::waitForKeys(ScreenModel& screen, EditLine& line, std::string_view prompt) {
    const bool held = decoderHolds(decoder_);
    const TerminalEvents events = waitForTerminal(held ? ESCAPE_WAIT_MS : WAIT_FOREVER);
    if (events.continued) enterKeyboardMode(KeyboardMode::keys);
    if (events.continued || events.resized) {
        if (&screen == &output_) {
            repaintWindow(line);
        } else {
            // Not our window: after a resize the question is written again
            // where it stood; after a stop, below what the shell wrote.
            if (!events.continued) eraseEchoQuestion();
            refreshScreenSize(echo_);
            startEchoQuestion(prompt);
            redrawLine(line, echo_);
        }
        send(screen);
    }
    if (events.keyboard)
        readKeys();
    else if (held && events.timedOut)
        settleSequence(decoder_, keys_);
}

// Edits one line on the terminal, taking keys from the queue of the run,
// and returns its text without a line end.
std::string StandardConsole::editLine(ScreenModel& screen, std::string_view prompt) {
    enterKeyboardMode(KeyboardMode::keys);
    refreshScreenSize(screen);
    EditLine line;
    beginEdit(line, screen);
    send(screen);
    for (;;) {
        while (!keyWaits(keys_)) waitForKeys(screen, line, prompt);
        const bool ended = editKey(line, screen, takeKey(keys_));
        send(screen);
        if (ended) return lineBytes(line, screen);
    }
}

// The window drawn anew for its present size: blanked, then the end of
// what it showed since it was last cleared that fits with the question and
// its line, then the line.
void StandardConsole::repaintWindow(EditLine& line) {
    refreshScreenSize(output_);
    blankWindow(output_);
    writeText(output_, textThatFits(line));
    redrawLine(line, output_);
}

// The window's text from the first line whose rows, with those of all
// after it and of the line being edited up to the cell after its end, fit
// in the window. Every line starts in column 1: the window's text begins
// with a cleared window, and each line after a line end.
std::string_view StandardConsole::textThatFits(const EditLine& line) const {
    const std::string_view text = shownSinceClear_;
    ScreenModel rows;  // the window's width, with no bottom row
    rows.utf8 = output_.utf8;
    setScreenSize(rows, output_.width, 1 << 30);
    // How many rows down from its first the text and then the cells leave
    // the cursor.
    auto rowsDown = [&rows](std::string_view part, const std::u32string& cells) {
        rows.column = 1;
        rows.row = 1;
        rows.pendingWrap = false;
        writeText(rows, part);
        for (char32_t cell : cells) putCell(rows, cell);
        rows.bytes.clear();
        return rows.row - 1 + (rows.pendingWrap ? 1 : 0);
    };
    std::vector<size_t> lineStarts{0};
    for (size_t end = text.find("\r\n"); end != std::string_view::npos; end = text.find("\r\n", end + 2))
        lineStarts.push_back(end + 2);
    // The last line is the question being asked.
    size_t first = lineStarts.size() - 1;
    long used = rowsDown(text.substr(lineStarts[first]), line.text) + 1;
    while (first > 0) {
        const long rowsOfLine = rowsDown(text.substr(lineStarts[first - 1], lineStarts[first] - lineStarts[first - 1]), {});
        if (used + rowsOfLine > output_.height) break;
        used += rowsOfLine;
        --first;
    }
    return text.substr(lineStarts[first]);
}
