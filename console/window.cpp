#include "console/window.h"

#include <unistd.h>
#include <vector>

#include "terminal/edit_loop.h"

namespace palancola {

Window::Window(bool utf8) {
    screen_.fd = STDOUT_FILENO;
    screen_.utf8 = utf8;
}

void Window::refreshSize() { refreshScreenSize(screen_, true); }

void Window::show(std::string_view text) {
    writeText(screen_, text);
    shownSinceClear_ += text;
}

void Window::send() { sendScreen(screen_); }

void Window::print(std::string_view text, bool lineEnd) {
    refreshSize();
    show(text);
    if (lineEnd) show("\r\n");
    send();
}

void Window::clear() {
    refreshSize();
    blankWindow(screen_);
    shownSinceClear_.clear();
    send();
}

void Window::repaint(EditLine& line) {
    refreshSize();
    blankWindow(screen_);
    writeText(screen_, textThatFits(line));
    redrawLine(line, screen_);
}

// The window's text from the first line whose rows, with those of all
// after it and of the line being edited up to the cell after its end, fit
// in the window. Every line starts in column 1: the window's text begins
// with a cleared window, and each line after a line end.
std::string_view Window::textThatFits(const EditLine& line) const {
    const std::string_view text = shownSinceClear_;
    ScreenModel rows;  // the window's width, with no bottom row
    rows.utf8 = screen_.utf8;
    setScreenSize(rows, screen_.width, 1 << 30);
    // How many rows down from its first the text and then the cells leave
    // the cursor.
    auto rowsDown = [&rows](std::string_view part, const std::u32string& cells) {
        rows.column = 1;
        rows.row = 1;
        rows.pendingWrap = false;
        writeText(rows, part);
        for (char32_t cell : cells) putCell(rows, cell);
        rows.bytes.clear();
        return rows.row - 1 + (rows.pendingWrap ? 1 : 0);
    };
    std::vector<size_t> lineStarts{0};
    for (size_t end = text.find("\r\n"); end != std::string_view::npos; end = text.find("\r\n", end + 2))
        lineStarts.push_back(end + 2);
    // The last line is the question being asked.
    size_t first = lineStarts.size() - 1;
    long used = rowsDown(text.substr(lineStarts[first]), line.text) + 1;
    while (first > 0) {
        const long rowsOfLine =
            rowsDown(text.substr(lineStarts[first - 1], lineStarts[first] - lineStarts[first - 1]), {});
        if (used + rowsOfLine > screen_.height) break;
        used += rowsOfLine;
        --first;
    }
    return text.substr(lineStarts[first]);
}

}  // namespace palancola
