// The escape sequences written are listed at the top of terminal/terminal.h.
// Scrolling is done by LF on the bottom row only, so the rows that leave
// the top stay in the terminal's history. The window is blanked row by row
// (not ESC [ 2 J, which some terminals turn into a scroll into history).
#include "terminal/screen_model.h"

#include "text/charset.h"

namespace palancola {

static void appendNumber(std::string& bytes, int n) { bytes += std::to_string(n); }

bool setScreenSize(ScreenModel& screen, int width, int height) {
    if (width == screen.width && height == screen.height) return false;
    screen.width = width;
    screen.height = height;
    if (screen.column > width) screen.column = width;
    if (screen.row > height) screen.row = height;
    return true;
}

void placeCursorAbsolute(ScreenModel& screen) {
    screen.bytes += "\x1b[";
    appendNumber(screen.bytes, screen.row);
    screen.bytes += ';';
    appendNumber(screen.bytes, screen.column);
    screen.bytes += 'H';
}

void blankWindow(ScreenModel& screen) {
    for (int row = 1; row <= screen.height; ++row) {
        screen.bytes += "\x1b[";
        appendNumber(screen.bytes, row);
        screen.bytes += ";1H\x1b[2K";
    }
    screen.bytes += "\x1b[H";
    screen.column = 1;
    screen.row = 1;
    screen.pendingWrap = false;
}

void newLine(ScreenModel& screen) {
    screen.bytes += "\r\n";
    screen.pendingWrap = false;
    screen.column = 1;
    if (screen.row < screen.height)
        ++screen.row;
    else
        ++screen.scrollCount;
}

// One character's bytes into the cursor cell.
static void putCellBytes(ScreenModel& screen, std::string_view character) {
    if (screen.pendingWrap) newLine(screen);
    screen.bytes += character;
    if (screen.column < screen.width)
        ++screen.column;
    else
        screen.pendingWrap = true;  // the terminal holds the wrap the same way
}

void putCell(ScreenModel& screen, char32_t character) {
    std::string bytes;
    appendCharacter(bytes, character, screen.utf8);
    putCellBytes(screen, bytes);
}

// The length of the character that starts at text[i]: on a UTF-8 terminal
// its continuation bytes go with it into the same cell.
static size_t characterLength(const ScreenModel& screen, std::string_view text, size_t i) {
    size_t end = i + 1;
    if (screen.utf8)
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end - i;
}

void writeText(ScreenModel& screen, std::string_view text) {
    if (text.empty()) return;
    if (screen.pendingWrap) newLine(screen);
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\r') {
            screen.bytes += '\r';
            screen.column = 1;
            ++i;
        } else if (c == '\n') {
            newLine(screen);
            ++i;
        } else {
            const size_t length = characterLength(screen, text, i);
            putCellBytes(screen, text.substr(i, length));
            i += length;
            if (!screen.pendingWrap) continue;
            const bool lastOfWrite = i == text.size();
            if (lastOfWrite && screen.row == screen.height) {
                // Deferred: the cursor shows on the last cell until the
                // next write wraps it.
                screen.bytes += "\x1b[";
                appendNumber(screen.bytes, screen.width);
                screen.bytes += 'G';
            } else {
                newLine(screen);
            }
        }
    }
}

void moveCursor(ScreenModel& screen, int column, int row) {
    if (screen.pendingWrap || column != screen.column) {
        screen.bytes += "\x1b[";
        appendNumber(screen.bytes, column);
        screen.bytes += 'G';
    }
    if (row != screen.row) {
        screen.bytes += "\x1b[";
        appendNumber(screen.bytes, row < screen.row ? screen.row - row : row - screen.row);
        screen.bytes += row < screen.row ? 'A' : 'B';
    }
    screen.column = column;
    screen.row = row;
    screen.pendingWrap = false;
}

void blankToEnd(ScreenModel& screen) { screen.bytes += "\x1b[J"; }

void setCursorVisible(ScreenModel& screen, bool visible) {
    screen.bytes += visible ? "\x1b[?25h" : "\x1b[?25l";
    screen.cursorVisible = visible;
}

void ringBell(ScreenModel& screen) { screen.bytes += '\a'; }

}  // namespace palancola
