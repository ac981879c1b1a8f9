// A question in standard output's window: the prompt, then the line edited
// in place by the program's own line editor.
#pragma once
#include "console/line_asker.h"
#include "console/window.h"
#include "terminal/edit_loop.h"

namespace palancola {

class WindowAsker final : public LineAsker {
public:
    WindowAsker(Window& window, LineEditLoop& editing) : window_(window), editing_(editing) {}
    std::string askLine(std::string_view prompt) override;

private:
    Window& window_;
    LineEditLoop& editing_;
};

}  // namespace palancola
