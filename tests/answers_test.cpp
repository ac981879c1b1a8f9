// The dialogue's answers for given records read back, through the
// dialogue's own data entry, to the very same records.
#include "dialogue/answers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "batch/case_entry.h"
#include "text/answer_text.h"
#include "text/field_reader.h"

using namespace palancola;

namespace {

TEST(Answers, ReadBackToTheSameRecordsBitForBit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    ProblemData problem;
    problem.anchorDepth = 1.5f;
    problem.trialLengths[0] = 1.0f / 3.0f;
    problem.trialLengths[1] = -0.0f;
    problem.trialLengths[2] = 123456792.0f;  // nine digits: read as an integer
    problem.layerCount = 3;
    SoilProfile profile;
    setLayer(profile, 1, {2, 0, 0.36103347f, 0, 0, 10, 3, 17, 19, 1e6f});
    setLayer(profile, 2, {1e-45f, -0.0f, inf, -inf, nan, -nan, 1e38f, 16777216.0f, 1e-7f, 0.1f});
    setLayer(profile, 3, {14, 5, 0.42173022f, 2.371184f, 19, 20, 3, 19, 20, 2.5f});

    std::string answers = dialogueAnswers(problem, profile);
    ASSERT_GE(answers.size(), 4u);
    EXPECT_EQ(answers.substr(answers.size() - 5), "\n\n\n\n\n");  // the four pauses
    answers.resize(answers.size() - 4);
    std::replace(answers.begin(), answers.end(), '\n', ' ');

    ProblemData readProblem;
    SoilProfile readProfile;
    EXPECT_EQ(enterCase(answers, readProblem, readProfile), "");
    EXPECT_EQ(std::memcmp(&readProblem, &problem, sizeof problem), 0) << answers;
    EXPECT_EQ(std::memcmp(&readProfile, &profile, sizeof profile), 0) << answers;
}

TEST(Answers, TextsTheFieldReaderTakesForWhatTheyAre) {
    EXPECT_EQ(answerText(1.5f), "1.5");
    EXPECT_EQ(answerText(10.0f), "10");
    EXPECT_EQ(answerText(-0.0f), "-0.");  // "-0" would be the integer 0
    EXPECT_EQ(answerText(std::numeric_limits<float>::infinity()), "1e39");
    EXPECT_EQ(answerText(-std::numeric_limits<float>::infinity()), "-1e39");
    EXPECT_EQ(answerText(-std::numeric_limits<float>::quiet_NaN()), "-nan.");
}

TEST(Answers, FieldsAsTypedReadBackToTheSameFields) {
    // Texts as the field reader leaves them: a blank or a comma only from
    // quotes, which it took away; a quote after them kept as a character.
    const std::string texts[] = {"1.5", "1.5E1", "&H1F", "", "10 ", "a b,c", "1 5\"x", "12abc", "\xE8"};
    for (const std::string& text : texts) {
        ReadPosition position(typedAnswerText(text) + "\n7");
        const Field field = readField(position);
        EXPECT_EQ(field.text, text) << typedAnswerText(text);
        EXPECT_EQ(readField(position).text, "7") << typedAnswerText(text);  // one answer, one line
    }
}

// Answers around the length at which the field reader cuts a field, with
// a quote, a blank or a comma at every place and at every pair of places,
// quoted from their start or not: each field read from them, written as
// typed, reads back to the same field, and the next line to the next answer.
TEST(Answers, LongFieldsAsTypedReadBackToTheSameFields) {
    const char marks[] = {'"', ' ', ','};
    int differ = 0;
    std::string first;
    const auto roundTrip = [&](const std::string& typed) {
        ReadPosition position(typed + "\n");
        const Field field = readField(position);
        const std::string written = typedAnswerText(field.text);
        ReadPosition again(written + "\n7");
        const Field back = readField(again);
        if (back.text == field.text && back.realMark == field.realMark && readField(again).text == "7") return;
        if (differ++ == 0) first = typed + " -> " + written;
    };
    for (std::size_t length = 60; length <= 70; ++length) {
        for (const bool quoted : {false, true}) {
            const std::string start = quoted ? "\"" : "";
            for (std::size_t i = 0; i < length; ++i) {
                for (const char a : marks) {
                    std::string typed(length, '5');
                    typed[i] = a;
                    roundTrip(start + typed);
                    for (std::size_t j = i + 1; j < length; ++j) {
                        for (const char b : marks) {
                            std::string two = typed;
                            two[j] = b;
                            roundTrip(start + two);
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(differ, 0) << "first: " << first;
}

}  // namespace
