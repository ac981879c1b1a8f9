// A question on a terminal that takes no escape sequences: the prompt as
// plain text, and the line as the terminal's own editing gives it, echoed
// by the terminal with its line end. Standard output, when it is not that
// terminal, gets the plain line afterwards.
#pragma once
#include "console/line_asker.h"

namespace palancola {

class LineTerminalAsker final : public LineAsker {
public:
    // terminal: where the question shows; outputIsTerminal: standard output
    // is that terminal, else it gets the transcript of each question.
    LineTerminalAsker(int terminal, bool outputIsTerminal) : terminal_(terminal), outputIsTerminal_(outputIsTerminal) {}
    std::string askLine(std::string_view prompt) override;

private:
    const int terminal_;
    const bool outputIsTerminal_;
};

}  // namespace palancola
