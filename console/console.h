// What the dialogue asks of the console: a question answered with a number,
// a pause, text, a cleared screen. StandardConsole is the program's own, on
// the standard streams; a test or a fuzzer gives the dialogue another.
#pragma once
#include <string_view>

namespace palancola {

class Console {
public:
    // Asks the question and gives the value of the answer: on a terminal the
    // first field of the line typed, otherwise the next field of the input.
    // layer: the soil layer the question is about, from 1; 0 for the wall's.
    virtual float ask(std::string_view question, int layer) = 0;
    // Waits for a line, whose value is not used.
    virtual void pause(std::string_view text) = 0;
    // Writes the text, then a line end (CR LF) if asked.
    virtual void print(std::string_view text, bool lineEnd) = 0;
    // Blanks the window and puts the cursor in its top-left cell; nothing
    // when standard output is not a terminal.
    virtual void clear() = 0;

protected:
    ~Console() = default;
};

}  // namespace palancola
