// The line editor: one line typed and edited in place on the terminal,
// ended by Enter or a line feed.
#pragma once
#include <cstddef>
#include <string>

#include "console/screen_model.h"

constexpr int KEY_POLL_INTERVAL_MS = 25;

// The line being edited and where it stands on the screen. The text takes
// consecutive cells from its first cell, row by row; cells are counted from
// the window's top-left cell (0), so the first cell goes negative once the
// line's beginning has scrolled off the top.
struct EditLine {
    std::string text;
    size_t index = 0;        // cursor index, 0..text.size()
    long firstCell = 0;      // cell of text position 0
    long scrollsSeen = 0;    // the screen's scroll count when firstCell was last brought up to date
    bool cursorWasVisible = true;
};

// Starts an edit at the screen's cursor and shows the cursor.
void beginEdit(EditLine& line, ScreenModel& screen);
// Acts on one key. True when the key ended the line: the cursor then
// stands at the end of the text with its old visibility.
bool editKey(EditLine& line, ScreenModel& screen, int key);
