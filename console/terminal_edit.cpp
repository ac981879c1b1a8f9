// A line edited at the terminal: the wait for keys, the keys read as the
// key queue has room for them, and the window drawn again after a resize or
// a stop.
#include <string>
#include <vector>

#include "terminal/line_editor.h"
#include "terminal/screen_model.h"
#include "console/standard_console.h"
#include "terminal/terminal.h"

namespace palancola {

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

}  // namespace palancola
