// Standard output's window, on a terminal that takes escape sequences. The
// program keeps its own model of the window, and the text shown since it
// was last cleared, to be drawn again when the window changes size or after
// a stop. The program starts with a cleared screen, so the model may start
// in the top-left cell.
#pragma once
#include <string>
#include <string_view>

#include "terminal/line_editor.h"
#include "terminal/screen_model.h"

namespace palancola {

class Window {
public:
    explicit Window(bool utf8);

    void print(std::string_view text, bool lineEnd);
    void clear();

    // The size brought up to the terminal's; the cursor placed anew when it
    // changed.
    void refreshSize();
    // Text into the window, kept for a repaint; sent by send().
    void show(std::string_view text);
    // Text the line editor has drawn itself, kept for a repaint.
    void keepShown(std::string_view text) { shownSinceClear_ += text; }
    void send();
    // The window drawn anew for its present size: blanked, then the end of
    // what it showed since it was last cleared that fits with the question
    // and its line, then the line.
    void repaint(EditLine& line);

    ScreenModel& screen() { return screen_; }

private:
    std::string_view textThatFits(const EditLine& line) const;

    ScreenModel screen_;
    std::string shownSinceClear_;
};

}  // namespace palancola
