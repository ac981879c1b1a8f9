// What an answer holds besides the one number taken from it: a line typed at
// a terminal gives only its first field, a field only the number it begins
// with. The value taken stays what the field reader gives; these say what
// was left out, so that the user can be told.
#pragma once
#include <string>
#include <string_view>

#include "text/field_reader.h"

namespace palancola {

enum class AnswerExtra {
    none,             // the number and nothing else, or an empty answer
    noNumber,         // "abc", "±1.5": the value is 0
    textAfterNumber,  // "1.5m", "7¸.4": the number stops before the field does
    secondField,      // "7 8": more fields after the first
    decimalComma,     // "1,5", "12,5 kN": digits, a comma, digits
    // A line typed at a terminal whose first field is longer than
    // FIELD_MAX_LENGTH: cut there, the rest of the line not read.
    longField,
    twoAnswers,  // a line "1,5" of the input stream, read as the answers 1 and 5
    // What the input stream did besides: a field longer than
    // FIELD_MAX_LENGTH, cut there, the rest read as the next answer; the
    // stream ended before the last answer (as many missing as the value).
    cutField,
    answersMissing,
};

// A line typed at a terminal, of which the first field is the answer.
AnswerExtra typedLineExtra(std::string_view line);
// A field of the input stream, which is the answer (never secondField or
// decimalComma: on a stream every field is an answer of its own), with
// what the field reader made of it.
AnswerExtra fieldExtra(const Field& field, const FieldValue& value);
// Whether a line of the input stream reads as one number written with a
// decimal comma: an optional sign, digits, a comma, digits, and blanks
// around them at most. The field reader takes it as two answers.
bool readsAsDecimalComma(std::string_view line);

// The question without its row of dots: "Spessore (m)".
std::string_view questionName(std::string_view prompt);

// An answer that was not wholly the number taken, as plain data: the
// console says it on standard error, the report lists it.
struct AnswerWarning {
    long line = 0;         // of the input stream; 0 for a line typed at a terminal
    std::string question;  // without its unit and its dots; empty for a line of two answers
    std::string typed;     // as typed, control characters as \xHH, a long text cut with "..."
    float value = 0;       // the value taken
    AnswerExtra extra = AnswerExtra::none;
    int layer = 0;  // the soil layer of the question, from 1; 0 for the wall's
};

// layer: of the question, from 1; 0 for a question of the wall.
AnswerWarning answerWarning(long line, std::string_view prompt, std::string_view typed, float value, AnswerExtra extra,
                            int layer = 0);
// A line of the input stream that reads as a number with a decimal comma,
// and was taken as two answers.
AnswerWarning twoAnswersWarning(long line, std::string_view lineText);
AnswerWarning cutFieldWarning(long line);
AnswerWarning answersMissingWarning(long count);

// The warning in words, without the program's name: "\"Profondita'
// ancoraggio\": \"1,5\" was read as 1; the decimal separator is the point",
// after "layer N: " for a question of a soil layer and "line N: " for the
// input stream; for a line of two answers
// "\"1,5\" was taken as two answers, 1 and 5; ...". The value as the CSV
// files write it. In the user's language.
std::string warningText(const AnswerWarning& warning);

}  // namespace palancola
