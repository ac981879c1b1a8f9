#include "console/line_terminal_asker.h"

#include <unistd.h>

#include "terminal/terminal.h"

namespace palancola {

std::string LineTerminalAsker::askLine(std::string_view prompt) {
    std::string question(prompt);
    question += "? ";
    if (!outputIsTerminal_) waitForPipeReader(STDOUT_FILENO);
    enterKeyboardMode(KeyboardMode::lines);
    // A stop or a resize before this question has nothing to draw again:
    // the mode has just been set, and the question is still to be written.
    waitForTerminal(0);
    writeBytes(terminal_, question);
    std::string line;
    for (;;) {
        const TerminalEvents events = waitForTerminal(WAIT_FOREVER);
        if (events.continued) {
            // Back from a stop, below what the shell wrote: the mode again,
            // and the question.
            enterKeyboardMode(KeyboardMode::lines);
            writeBytes(terminal_, question);
        }
        if (!events.keyboard) continue;
        unsigned char bytes[4096];  // a whole line of the terminal's own editing
        const long count = readKeyboard(bytes, sizeof bytes);
        if (count < 0) continue;
        line.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        else
            writeBytes(terminal_, "\r\n");  // ended by Ctrl+D: nothing echoed a line end
        break;
    }
    if (!outputIsTerminal_) {
        std::string transcript = question + line + "\r\n";
        writeBytes(STDOUT_FILENO, transcript);
    }
    return line;
}

}  // namespace palancola
