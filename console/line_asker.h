// One way of asking a question at the terminal: the prompt shown, a line
// typed, and its text returned without a line end. StandardConsole picks one
// when it starts, from what its standard streams are.
#pragma once
#include <string>
#include <string_view>

namespace palancola {

class LineAsker {
public:
    virtual ~LineAsker() = default;
    virtual std::string askLine(std::string_view prompt) = 0;
};

}  // namespace palancola
