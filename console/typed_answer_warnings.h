// Answers typed at a terminal that were more than the number taken from
// them, or held none: their warnings wait for the end of the dialogue, so
// that standard error does not write into its window.
#pragma once
#include <string_view>
#include <vector>

#include "text/answer_extra.h"

namespace palancola {

class TypedAnswerWarnings {
public:
    // A typed line and the value taken from it: kept when the line holds
    // anything besides that number.
    void note(std::string_view prompt, int layer, std::string_view line, float value);
    // Each warning kept, on standard error.
    void sayAll() const;
    const std::vector<AnswerWarning>& warnings() const { return warnings_; }

private:
    std::vector<AnswerWarning> warnings_;
};

}  // namespace palancola
