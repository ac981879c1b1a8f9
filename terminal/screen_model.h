// The program's own model of a terminal window: its size, the cursor cell,
// the pending-wrap mark and the cursor's visibility, together with the
// bytes that make the terminal show the same. Every change of the model
// appends its bytes; the owner sends them in one write. Every character
// takes one cell (text/charset.h says which characters the editor takes).
#pragma once
#include <string>
#include <string_view>

namespace palancola {

struct ScreenModel {
    int fd = 1;       // where the bytes go
    int width = 80;   // W columns
    int height = 25;  // H rows
    int column = 1;   // 1..width
    int row = 1;      // 1..height
    bool pendingWrap = false;
    bool cursorVisible = true;
    bool utf8 = false;     // the terminal's characters are UTF-8, else one byte each
    long scrollCount = 0;  // rows scrolled up so far
    std::string bytes;     // not yet sent
};

// Takes a new size; the cursor is kept inside it. True when it changed.
bool setScreenSize(ScreenModel& screen, int width, int height);
// Puts the terminal's cursor on the model's cell, by absolute position.
void placeCursorAbsolute(ScreenModel& screen);

// Blanks every row of the window and puts the cursor in its top-left cell.
void blankWindow(ScreenModel& screen);
// Writes text by the console's rules: a printable character goes into the
// cursor cell and the cursor moves on, wrapping after column W at once;
// CR goes to column 1, LF to column 1 of the next row, scrolling at the
// bottom. A write that ends in the bottom row's last cell leaves the wrap
// pending for the next write.
void writeText(ScreenModel& screen, std::string_view text);

// Cell by cell, as the line editor writes: the character goes into the
// cursor cell; after the last column the wrap waits for the next character
// or for a cursor move.
void putCell(ScreenModel& screen, char32_t character);
// Column 1 of the next row; at the bottom row the window scrolls up one row
// and the row that leaves the top stays in the terminal's history.
void newLine(ScreenModel& screen);
// To a cell of the window, by relative moves (so that it also works where
// only the column is known for sure).
void moveCursor(ScreenModel& screen, int column, int row);
// Blanks from the cursor cell to the end of the window.
void blankToEnd(ScreenModel& screen);
void setCursorVisible(ScreenModel& screen, bool visible);
void ringBell(ScreenModel& screen);

}  // namespace palancola
