// What an answer holds besides the number taken from it: the typed line at
// a terminal, a field of the input stream, a stream line that reads as a
// decimal comma; and the warnings' words.
#include "text/answer_extra.h"

#include <gtest/gtest.h>

#include <limits>

using namespace palancola;

TEST(AnswerExtra, TypedLines) {
    struct Case {
        const char* line;
        AnswerExtra extra;
    } cases[] = {
        {"1.5", AnswerExtra::none},
        {"  1.5  ", AnswerExtra::none},
        {"", AnswerExtra::none},  // Enter alone: the habitual 0
        {"   ", AnswerExtra::none},
        {"1,", AnswerExtra::none},  // a separator and nothing after it
        {"&HFF", AnswerExtra::none},
        {"1.5D2", AnswerExtra::none},
        {"\"3.5\"", AnswerExtra::none},
        {"1,5", AnswerExtra::decimalComma},
        {"0,333", AnswerExtra::decimalComma},
        {"12,5 kN", AnswerExtra::decimalComma},
        {"-1,5", AnswerExtra::decimalComma},
        {"7 8", AnswerExtra::secondField},
        {"1.5,3", AnswerExtra::secondField},  // a real before the comma: a list
        {"1,-5", AnswerExtra::secondField},
        {"1.5m", AnswerExtra::textAfterNumber},
        {"7\xc2\xb8.4", AnswerExtra::textAfterNumber},  // xterm's Alt+8 inside the number
        {"12abc", AnswerExtra::textAfterNumber},
        {"\"3 5\"", AnswerExtra::textAfterNumber},
        {"\"10 \"", AnswerExtra::none},  // blanks after the number, in its quotes
        {"abc", AnswerExtra::noNumber},
        {"\xc2\xb1"
         "1.5",
         AnswerExtra::noNumber},  // xterm's Alt+1 before it
        {",5", AnswerExtra::noNumber},
        {"nan", AnswerExtra::noNumber},  // no real mark: an integer without digits
    };
    for (const Case& c : cases) EXPECT_EQ(typedLineExtra(c.line), c.extra) << c.line;

    // A first field longer than the reader takes, alone on its line or not,
    // quoted or not; a field of exactly that length before a second one.
    const std::string digits = "1.5" + std::string(67, '0');
    for (const std::string& line : {digits, digits + " 8", "\"1.5" + std::string(70, ' ') + "\""})
        EXPECT_EQ(typedLineExtra(line), AnswerExtra::longField) << line;
    EXPECT_EQ(typedLineExtra(digits.substr(0, 67) + " 8"), AnswerExtra::secondField);
}

TEST(AnswerExtra, FieldsOfTheStreamAndLinesThatReadAsADecimalComma) {
    struct FieldCase {
        const char* text;
        bool realMark;
        AnswerExtra extra;
    } fields[] = {
        {"", false, AnswerExtra::none},
        {"5", false, AnswerExtra::none},
        {"1.5", true, AnswerExtra::none},
        {"1.5m", true, AnswerExtra::textAfterNumber},
        {"5kN", false, AnswerExtra::textAfterNumber},
        {"kN", false, AnswerExtra::noNumber},
    };
    for (const FieldCase& c : fields)
        EXPECT_EQ(fieldExtra(Field{c.text, c.realMark}, convertField(Field{c.text, c.realMark})), c.extra) << c.text;

    for (const char* line : {"1,5", " 12,5\r", "-0,333", "+1,25  "}) EXPECT_TRUE(readsAsDecimalComma(line)) << line;
    for (const char* line : {"1,5,3", "1, 5", "1 ,5", "1,", ",5", "3 4,6", "1.5,2", "12,5 kN", "a,5", ""})
        EXPECT_FALSE(readsAsDecimalComma(line)) << line;
}

TEST(AnswerExtra, WarningsInWords) {
    EXPECT_EQ(warningText(
                  answerWarning(0, "Profondita' ancoraggio (m) .............. ", "1,5", 1, AnswerExtra::decimalComma)),
              "\"Profondita' ancoraggio\": \"1,5\" was read as 1; the decimal separator is the point");
    EXPECT_EQ(warningText(answerWarning(4, "Spinta passiva ............... ", " 0,333 ", 0, AnswerExtra::decimalComma)),
              "line 4: \"Spinta passiva\": \"0,333\" was read as 0; the decimal separator is the point");
    EXPECT_EQ(warningText(
                  answerWarning(0, "Lunghezza palo Ia ipotesi................. ", "7 8", 7, AnswerExtra::secondField)),
              "\"Lunghezza palo Ia ipotesi\": \"7 8\" was read as 7; only the first field of a line is read");
    EXPECT_EQ(warningText(
                  answerWarning(2, "Coesione (kN/m2) ................. ", "1.5m", 1.5f, AnswerExtra::textAfterNumber)),
              "line 2: \"Coesione\": \"1.5m\" was read as 1.5; the text after the number was not read");
    EXPECT_EQ(warningText(answerWarning(0, "Spessore (m) .................... ", "a\tb\x7f", 0, AnswerExtra::noNumber)),
              "\"Spessore\": \"a\\x09b\\x7F\" was read as 0; it holds no number");
    EXPECT_EQ(warningText(answerWarning(0, "Spessore (m) .................... ", std::string(70, '9'),
                                        std::numeric_limits<float>::infinity(), AnswerExtra::longField)),
              "\"Spessore\": \"" + std::string(40, '9') +
                  "...\" was read as inf; a field longer than 67 characters was cut; the rest was not read");
    EXPECT_EQ(warningText(twoAnswersWarning(3, "12,5\r")),
              "line 3: \"12,5\" was taken as two answers, 12 and 5; the decimal separator is the point");
    // A long line is cut at a character's first byte.
    const std::string line = std::string(39, 'x') + "\xc3\xa8" + "yyy";
    EXPECT_EQ(answerWarning(0, "Spessore", line, 0, AnswerExtra::noNumber).typed, std::string(39, 'x') + "...");
}
