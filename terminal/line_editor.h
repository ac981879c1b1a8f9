// The line editor: one line typed and edited in place on the terminal,
// ended by Enter or a line feed.
#pragma once
#include <cstddef>
#include <string>

#include "terminal/keys.h"
#include "terminal/screen_model.h"

namespace palancola {

// The line being edited and where it stands on the screen. The text is a
// sequence of character codes, one cell each; it takes consecutive cells
// from its first cell, row by row. Cells are counted from the window's
// top-left cell (0), so the first cell goes negative once the line's
// beginning has scrolled off the top.
struct EditLine {
    std::u32string text;
    size_t index = 0;      // cursor index in characters, 0..text.size()
    long firstCell = 0;    // cell of text position 0
    long scrollsSeen = 0;  // the screen's scroll count when firstCell was last brought up to date
    bool cursorWasVisible = true;
};

// Starts an edit at the screen's cursor and shows the cursor.
void beginEdit(EditLine& line, ScreenModel& screen);
// Acts on one key. True when the key ended the line: the cursor then
// stands at the end of the text with its old visibility.
bool editKey(EditLine& line, ScreenModel& screen, Key key);
// Draws the line again from the screen's cursor, where its question has
// just been written again (after a resize, or after a stop): the text, and
// the cursor at its index.
void redrawLine(EditLine& line, ScreenModel& screen);
// The bytes of the text, as typed.
std::string lineBytes(const EditLine& line, const ScreenModel& screen);

}  // namespace palancola
