// Escape sequences written to the terminal, all of them:
//   ESC [ r ; c H   cursor to row r, column c     ESC [ n G   cursor to column n
//   ESC [ n A       cursor up n rows              ESC [ n B   cursor down n rows
//   ESC [ 2 K       blank the cursor's row        ESC [ J     blank to the end of the window
//   ESC [ ? 25 l    hide the cursor               ESC [ ? 25 h   show it
//   BEL             the warning tone              CR LF       column 1 of the next row,
//                                                             scrolling at the bottom row
// Scrolling is done by LF on the bottom row only, so the rows that leave
// the top stay in the terminal's history. The window is blanked row by row
// (not ESC [ 2 J, which some terminals turn into a scroll into history).
// The sequences decoded from the keyboard are listed in console/keys.cpp.
#include "console/screen_model.h"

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

void putCell(ScreenModel& screen, unsigned char c) {
    if (screen.pendingWrap) newLine(screen);
    screen.bytes += static_cast<char>(c);
    if (screen.column < screen.width)
        ++screen.column;
    else
        screen.pendingWrap = true;  // the terminal holds the wrap the same way
}

void writeText(ScreenModel& screen, std::string_view text) {
    if (text.empty()) return;
    if (screen.pendingWrap) newLine(screen);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            screen.bytes += '\r';
            screen.column = 1;
        } else if (c == '\n') {
            newLine(screen);
        } else {
            putCell(screen, static_cast<unsigned char>(c));
            if (!screen.pendingWrap) continue;
            const bool lastOfWrite = i + 1 == text.size();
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

void setCursorVisible(ScreenModel& screen, bool visible) {
    screen.bytes += visible ? "\x1b[?25h" : "\x1b[?25l";
    screen.cursorVisible = visible;
}

void ringBell(ScreenModel& screen) { screen.bytes += '\a'; }
