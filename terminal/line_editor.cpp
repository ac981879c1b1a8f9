#include "terminal/line_editor.h"

#include "terminal/keys.h"
#include "text/charset.h"

namespace palancola {

// Rows scrolled since the line's first cell was last worked out move it up.
static void followScrolling(EditLine& line, const ScreenModel& screen) {
    line.firstCell -= (screen.scrollCount - line.scrollsSeen) * screen.width;
    line.scrollsSeen = screen.scrollCount;
}

// Puts the cursor on the cell of text position `position`. When that is the
// first cell below the bottom row, the window scrolls up one row. A cell
// that has scrolled off the top cannot be shown: the cursor then waits in
// the window's top-left cell, where the visible part of the line begins.
static void moveToPosition(EditLine& line, ScreenModel& screen, size_t position) {
    followScrolling(line, screen);
    const long windowCells = static_cast<long>(screen.width) * screen.height;
    long cell = line.firstCell + static_cast<long>(position);
    while (cell >= windowCells) {
        moveCursor(screen, screen.width, screen.height);
        newLine(screen);
        followScrolling(line, screen);
        cell = line.firstCell + static_cast<long>(position);
    }
    if (cell < 0) cell = 0;
    moveCursor(screen, static_cast<int>(cell % screen.width) + 1, static_cast<int>(cell / screen.width) + 1);
}

// Rewrites the text from position `from` to its end, then `blanks` blanks
// over cells the text no longer uses; only the part still in the window is
// written. The cursor is hidden meanwhile.
static void rewriteFrom(EditLine& line, ScreenModel& screen, size_t from, size_t blanks) {
    followScrolling(line, screen);
    size_t start = from;
    if (line.firstCell + static_cast<long>(start) < 0) start = static_cast<size_t>(-line.firstCell);
    setCursorVisible(screen, false);
    if (start < line.text.size() + blanks) {
        moveToPosition(line, screen, start);
        for (size_t i = start; i < line.text.size(); ++i) putCell(screen, line.text[i]);
        for (size_t i = (start > line.text.size() ? start - line.text.size() : 0); i < blanks; ++i)
            putCell(screen, ' ');
    }
}

static void insertText(EditLine& line, ScreenModel& screen, const std::u32string& inserted) {
    const size_t from = line.index;
    line.text.insert(from, inserted);
    line.index = from + inserted.size();
    rewriteFrom(line, screen, from, 0);
}

static void deleteText(EditLine& line, ScreenModel& screen, size_t from, size_t count) {
    line.text.erase(from, count);
    line.index = from;
    rewriteFrom(line, screen, from, count);
}

// The keys that edit a line in other editors: Ctrl+A, Ctrl+E and Ctrl+K of
// readline (the line's start, its end, cut to the end), Ctrl+U and Ctrl+W
// of the terminal's own line mode (erase the line, erase a word). A user
// may count on them; this editor has none of them, and says so with the
// bell, as for any key it refuses.
static bool isOtherEditorsKey(Key key) {
    return key == characterKey(0x01) || key == characterKey(0x05) || key == characterKey(0x0B) ||
           key == characterKey(0x15) || key == characterKey(0x17);
}

void beginEdit(EditLine& line, ScreenModel& screen) {
    // A wrap left pending by the prompt is carried out first, so that the
    // text begins in a cell of its own.
    if (screen.pendingWrap) newLine(screen);
    line.text.clear();
    line.index = 0;
    line.firstCell = static_cast<long>(screen.row - 1) * screen.width + (screen.column - 1);
    line.scrollsSeen = screen.scrollCount;
    line.cursorWasVisible = screen.cursorVisible;
    setCursorVisible(screen, true);
}

bool editKey(EditLine& line, ScreenModel& screen, Key key) {
    const size_t length = line.text.size();
    const size_t width = static_cast<size_t>(screen.width);
    if (key == Key::enter || key == Key::lineFeed) {
        line.index = length;
        moveToPosition(line, screen, length);
        setCursorVisible(screen, line.cursorWasVisible);
        return true;
    }
    if (typesCharacter(key) && keyCharacter(key) >= 32) {
        // A character the terminal might not show in one cell is refused.
        const char32_t character = keyCharacter(key);
        if (!showsInOneCell(character, screen.utf8)) {
            ringBell(screen);
            return false;
        }
        insertText(line, screen, std::u32string(1, character));
    } else if (key == Key::notACharacter || isOtherEditorsKey(key)) {
        ringBell(screen);
        return false;
    } else if (key == Key::tab) {
        insertText(line, screen, std::u32string(8 - line.index % 8, U' '));
    } else if (key == Key::backspace) {
        if (line.index > 0) deleteText(line, screen, line.index - 1, 1);
    } else if (key == Key::forwardDelete) {
        if (line.index < length)
            deleteText(line, screen, line.index, 1);
        else
            ringBell(screen);
    } else if (key == Key::escape) {
        deleteText(line, screen, 0, length);
    } else if (key == Key::left) {
        if (line.index > 0) --line.index;
    } else if (key == Key::right) {
        if (line.index < length) ++line.index;
    } else if (key == Key::home) {
        line.index = 0;
    } else if (key == Key::end) {
        line.index = length;
    } else if (key == Key::up) {
        if (line.index >= width) line.index -= width;
    } else if (key == Key::down) {
        if (line.index + width <= length) line.index += width;
    } else {
        return false;  // a key the editor does not use
    }
    moveToPosition(line, screen, line.index);
    setCursorVisible(screen, true);
    return false;
}

void redrawLine(EditLine& line, ScreenModel& screen) {
    if (screen.pendingWrap) newLine(screen);
    line.firstCell = static_cast<long>(screen.row - 1) * screen.width + (screen.column - 1);
    line.scrollsSeen = screen.scrollCount;
    rewriteFrom(line, screen, 0, 0);
    moveToPosition(line, screen, line.index);
    setCursorVisible(screen, true);
}

std::string lineBytes(const EditLine& line, const ScreenModel& screen) {
    std::string bytes;
    for (char32_t character : line.text) appendCharacter(bytes, character, screen.utf8);
    return bytes;
}

}  // namespace palancola
