// A line edited at the terminal, key by key: the wait for keys, the keys
// read as the key queue has room for them, and the line drawn again when
// the window changes size or the program comes back from a stop. Keys
// typed ahead wait in the queue for the next line, for the whole run.
#pragma once
#include <functional>
#include <string>

#include "terminal/keys.h"
#include "terminal/line_editor.h"
#include "terminal/screen_model.h"

namespace palancola {

// The screen model of a terminal brought up to the terminal's present size
// (kept as it was when the size cannot be read); with placeCursor, the
// terminal's cursor is then put on the model's cell, so that the two agree
// again after a resize.
void refreshScreenSize(ScreenModel& screen, bool placeCursor);
// The bytes the model has gathered, to its terminal in one write.
void sendScreen(ScreenModel& screen);

class LineEditLoop {
public:
    explicit LineEditLoop(bool utf8) { decoder_.utf8 = utf8; }

    // Draws the question and the line again on the screen being edited,
    // for its present size: after a resize, or (continued) after a stop.
    using Redraw = std::function<void(EditLine& line, bool continued)>;

    // Edits one line on the screen, from its cursor, in the keys mode of
    // the keyboard; returns its text without a line end. ownWindow: the
    // screen is the program's own window, whose cursor is placed anew when
    // its size is found changed (see refreshScreenSize).
    std::string editLine(ScreenModel& screen, bool ownWindow, const Redraw& redraw);

private:
    void waitForKeys(ScreenModel& screen, EditLine& line, const Redraw& redraw);
    void readKeys();

    KeyQueue keys_;
    KeyDecoder decoder_;
};

}  // namespace palancola
