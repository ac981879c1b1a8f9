/*
 * Asks one question in the window and returns the edited line.
 */
#include "console/window_asker.h"

namespace palancola {

std::string WindowAsker::askLine(std::string_view prompt) {
    window_.refreshSize();
    window_.show(prompt);
    window_.show("? ");
    window_.send();
    // A repaint during editing takes the prompt from the text shown so far, so it must be shown
    // before this.
    std::string line =
        editing_.editLine(window_.screen(), true, [this](EditLine& edited, bool) { window_.repaint(edited); });
    window_.keepShown(line);
    window_.show("\r\n");
    window_.send();
    return line;
}

}  // namespace palancola
