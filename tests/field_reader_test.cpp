#include "text/field_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace palancola;

namespace {

float firstFieldValue(const std::string& line) {
    ReadPosition position(line);
    return fieldToReal(readField(position));
}

// Every field of a line, with the real mark shown as a trailing "|R".
std::vector<std::string> allFields(const std::string& line) {
    ReadPosition position(line);
    std::vector<std::string> fields;
    for (;;) {
        int c = position.next();
        if (c == -1) break;
        position.pushBack(c);
        Field field = readField(position);
        fields.push_back(field.text + (field.realMark ? "|R" : ""));
    }
    return fields;
}

struct ValueCase {
    std::string line;
    float value;
};

void expectValues(const std::vector<ValueCase>& cases) {
    for (const ValueCase& c : cases) {
        float got = firstFieldValue(c.line);
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(got)) << "line |" << c.line << "|";
        } else {
            EXPECT_EQ(got, c.value) << "line |" << c.line << "|";
            EXPECT_EQ(std::signbit(got), std::signbit(c.value)) << "line |" << c.line << "|";
        }
    }
}

TEST(FieldToReal, DecimalReals) {
    expectValues({{"12,5", 12.0f},
                  {"12.5", 12.5f},
                  {"1.5D2", 150.0f},
                  {"1.5d2", 150.0f},
                  {"1e3", 1000.0f},
                  {"0.1", 0.1f},
                  {"-.5", -0.5f},
                  {"5.", 5.0f},
                  {"1.5e", 1.5f},
                  {"1.5x7", 1.5f},
                  {"  \t 2.25", 2.25f},
                  {"1e39", INFINITY},
                  {"-1e39", -INFINITY},
                  {"1e-50", 0.0f},
                  {"-1e-50", -0.0f},
                  {"1e-45", 1e-45f},
                  // Correctly rounded straight to single: through double
                  // this one would round up.
                  {"1.00000005960464477539062499", 1.0f},
                  {".", 0.0f},
                  {"e5", 0.0f}});
}

TEST(FieldToReal, WordsAndHexadecimalNeedARealMarkOrALongField) {
    expectValues({{"inf", 0.0f},
                  {"inf.", INFINITY},
                  {"-infinity.", -INFINITY},
                  {"nan.", NAN},
                  {"0x1.8p1", 3.0f},
                  {"0x10", 0.0f},
                  {"infinity           ", 0.0f},
                  {"\"infinity           \"", INFINITY}});
}

TEST(FieldToReal, Integers) {
    expectValues({{"7 8", 7.0f},
                  {"-12345678", -12345678.0f},
                  {"+5", 5.0f},
                  {"123456789", 123456792.0f},
                  {"16777217", 16777216.0f},
                  {"16777219", 16777220.0f},
                  {"999999999999999999", 1e18f},
                  {"-999999999999999999", -1e18f},
                  {"abc", 0.0f},
                  {"-", 0.0f},
                  {"\"  -42\"", -42.0f},
                  {"\"\t42\"", 42.0f}});
}

TEST(FieldToReal, RadixPrefixes) {
    expectValues({{"&HFF", 255.0f},
                  {"&hff", 255.0f},
                  {"&HFf", 255.0f},
                  {"&O17", 15.0f},
                  {"&o17", 15.0f},
                  {"&17", 15.0f},
                  {"&B101", 5.0f},
                  {"&b101", 5.0f},
                  {"&9", 0.0f},
                  {"&", 0.0f},
                  {"&H", 0.0f},
                  {"&H1E3", 483.0f},
                  {"&H1D", 29.0f},
                  {"&HFFFFFFF", 268435455.0f},
                  {"&HFFFFFFFF", 4294967295.0f},
                  {"&HFFFFFFFFFFFFFFFF", -1.0f},
                  // A leading ampersand keeps 64 bits at any length: the
                  // digits wrap.
                  {"&H1FFFFFFFFFFFFFFFF", -1.0f},
                  {"&H10000000000000000", 0.0f},
                  {"&B11111111111111111111111111111111", 4294967295.0f},
                  {"&O1777777777777777777777", -1.0f},
                  {"&H7FZ", 127.0f},
                  {"\" &HFF\"", 255.0f}});
}

TEST(FieldToReal, LongFieldsAreReals) {
    expectValues({{"1234567890123456789", 1234567890123456789.0f},
                  {"-1234567890123456789", -1234567890123456789.0f},
                  {std::string(70, '9'), INFINITY}});
}

TEST(ReadField, QuotedFieldsKeepBlanksAndCommas) {
    expectValues({{"\"3 5\"", 3.0f}, {"\"1,5\"", 1.0f}, {"\"3.5\"", 3.5f}});
    EXPECT_EQ(allFields("\"3 5\" 7"), (std::vector<std::string>{"3 5", "7"}));
    EXPECT_EQ(allFields("\"a,b\"c,z"), (std::vector<std::string>{"a,bc", "z"}));
    EXPECT_EQ(allFields("x\"y\" z"), (std::vector<std::string>{"x\"y\"", "z"}));
    EXPECT_EQ(allFields("\"\"\"5\""), (std::vector<std::string>{"5"}));
    // A line end closes the quotes.
    EXPECT_EQ(allFields("\"1\n2\""), (std::vector<std::string>{"1", "2\""}));
}

TEST(ReadField, NoNumberGivesZero) {
    expectValues({{"", 0.0f}, {"     ", 0.0f}, {"\t \t", 0.0f}, {",5", 0.0f}, {"\"\"", 0.0f}});
}

TEST(ReadField, SeparatorsAndLineEnds) {
    EXPECT_EQ(allFields("3 4,6"), (std::vector<std::string>{"3", "4", "6"}));
    EXPECT_EQ(allFields("  12  , 5"), (std::vector<std::string>{"12", "5"}));
    EXPECT_EQ(allFields("12 ,,5"), (std::vector<std::string>{"12", "", "5"}));
    EXPECT_EQ(allFields("1\r\n2"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(allFields("1\r2"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(allFields("1\n\r\n2"), (std::vector<std::string>{"1", "", "2"}));
    EXPECT_EQ(allFields("1 \r\n2"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(allFields("1 \r2"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(allFields("1 \n\n2"), (std::vector<std::string>{"1", "", "2"}));
}

TEST(ReadField, RealMarkAndExponentLetters) {
    EXPECT_EQ(allFields("1d5 2D5 1.5 7e 8E"), (std::vector<std::string>{"1e5|R", "2E5|R", "1.5|R", "7e|R", "8E|R"}));
    // After an ampersand neither a point nor an exponent letter marks a real,
    // and D stays D.
    EXPECT_EQ(allFields("&H1D &1.5 1D& 12"), (std::vector<std::string>{"&H1D", "&1.5", "1E&|R", "12"}));
    EXPECT_EQ(firstFieldValue("&1.5"), 1.0f);
}

TEST(ReadField, CutAfterSixtySevenCharacters) {
    std::string seventy;
    for (int i = 0; i < 7; ++i) seventy += "1234567890";
    EXPECT_EQ(allFields(seventy), (std::vector<std::string>{seventy.substr(0, 67), "890"}));
    // After the 67th character blanks and one separator are skipped.
    std::string full(67, '7');
    EXPECT_EQ(allFields(full + "  ,8"), (std::vector<std::string>{full, "8"}));
    EXPECT_EQ(allFields(full + "\r\n8"), (std::vector<std::string>{full, "8"}));
    EXPECT_EQ(allFields(full + ",,8"), (std::vector<std::string>{full, "", "8"}));
    // A quoted field is cut too, with its blanks.
    std::string quoted = "\"" + std::string(66, ' ') + "1 2\"";
    EXPECT_EQ(allFields(quoted), (std::vector<std::string>{std::string(66, ' ') + "1", "2\""}));
}

TEST(ReadField, EveryByteIsACharacter) {
    ReadPosition position(
        std::string("1\0"
                    "2\xff,3",
                    6));
    Field field = readField(position);
    EXPECT_EQ(field.text, std::string("1\0"
                                      "2\xff",
                                      4));
    EXPECT_EQ(fieldToReal(field), 1.0f);
    EXPECT_EQ(fieldToReal(readField(position)), 3.0f);
    EXPECT_EQ(position.next(), -1);
    EXPECT_EQ(position.next(), -1);
}

// A stream: a pipe or a file behind a file descriptor.
class StreamInput : public ::testing::Test {
protected:
    // A temporary file holding `bytes`, open for reading at its start.
    int fileHolding(const std::string& bytes) {
        char name[] = "/tmp/field_reader_test_XXXXXX";
        int fd = mkstemp(name);
        EXPECT_GE(fd, 0);
        unlink(name);
        EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        lseek(fd, 0, SEEK_SET);
        fds_.push_back(fd);
        return fd;
    }
    // A pipe holding `bytes`, its writing end closed.
    int pipeHolding(const std::string& bytes) {
        int ends[2];
        EXPECT_EQ(pipe(ends), 0);
        EXPECT_EQ(write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        close(ends[1]);
        fds_.push_back(ends[0]);
        return ends[0];
    }
    std::vector<float> values(int fd, int count) {
        ReadPosition stream(fd);
        std::vector<float> read;
        for (int i = 0; i < count; ++i) read.push_back(fieldToReal(readField(stream)));
        return read;
    }
    void TearDown() override {
        for (int fd : fds_) close(fd);
    }
    std::vector<int> fds_;
};

TEST_F(StreamInput, SuccessiveFieldsThenZeros) {
    const std::vector<float> expected{5, 3, 4, 6, 0, 0, 0, 0};
    EXPECT_EQ(values(pipeHolding("5\n3 4,6\n"), 8), expected);
    EXPECT_EQ(values(fileHolding("5\r\n3 4,6\r\n"), 8), expected);
    EXPECT_EQ(values(fileHolding("5\n3 4,6"), 8), expected);
    EXPECT_EQ(values(fileHolding(""), 3), (std::vector<float>{0, 0, 0}));
}

TEST_F(StreamInput, AnEmptyLineIsAnEmptyField) {
    EXPECT_EQ(values(pipeHolding("1\n\n2\r\n\r\n3\n"), 6), (std::vector<float>{1, 0, 2, 0, 3, 0}));
}

TEST_F(StreamInput, FieldsAcrossTheBufferBoundary) {
    // Long fields and many lines cross every read(2) boundary.
    std::string bytes;
    for (int i = 0; i < 20000; ++i) bytes += std::to_string(i) + ((i % 3 == 0) ? "\r\n" : (i % 3 == 1) ? " " : ",");
    bytes += std::string(10000, '9') + "\n42\n";
    int fd = fileHolding(bytes);
    ReadPosition stream(fd);
    for (int i = 0; i < 20000; ++i) ASSERT_EQ(fieldToReal(readField(stream)), static_cast<float>(i)) << i;
    // 10000 nines: 149 fields of 67 and one of 17.
    for (int i = 0; i < 149; ++i) ASSERT_EQ(readField(stream).text, std::string(67, '9'));
    EXPECT_EQ(readField(stream).text, std::string(17, '9'));
    EXPECT_EQ(fieldToReal(readField(stream)), 42.0f);
    EXPECT_EQ(fieldToReal(readField(stream)), 0.0f);
}

TEST_F(StreamInput, EndOfDataIsForever) {
    // Text added to a file after its end was seen is never read.
    int fd = fileHolding("1\n");
    ReadPosition stream(fd);
    EXPECT_EQ(fieldToReal(readField(stream)), 1.0f);
    EXPECT_EQ(stream.next(), -1);
    off_t end = lseek(fd, 0, SEEK_CUR);
    ASSERT_EQ(pwrite(fd, "2\n", 2, end), 2);
    EXPECT_EQ(stream.next(), -1);
    EXPECT_EQ(fieldToReal(readField(stream)), 0.0f);
}

TEST_F(StreamInput, AnUnreadableStreamEndsTheDataAndKeepsTheReason) {
    int fd = open("/", O_RDONLY);  // read(2) on a directory fails
    ASSERT_GE(fd, 0);
    fds_.push_back(fd);
    ReadPosition stream(fd);
    EXPECT_EQ(fieldToReal(readField(stream)), 0.0f);
    EXPECT_TRUE(stream.streamEnded());
    EXPECT_EQ(stream.readError(), EISDIR);
    EXPECT_EQ(values(pipeHolding(""), 1), std::vector<float>{0});
}

// The line of the next character, by the line feeds taken: CR LF is one
// line end, a pushed-back character is not taken.
TEST_F(StreamInput, LineNumbers) {
    ReadPosition stream(pipeHolding("1\n2 3\r\n\n4"));
    std::vector<long> lines;
    for (int i = 0; i < 5; ++i) {
        lines.push_back(stream.lineNumber());
        readField(stream);
    }
    EXPECT_EQ(lines, (std::vector<long>{1, 2, 2, 3, 4}));
}

// After some fields, a file is given back everything after the last field
// and its separator, exactly as the field reader took them; the next
// reader of the file starts there.
TEST_F(StreamInput, TheUnusedRestOfAFileIsGivenBack) {
    std::string many;
    for (int i = 0; i < 5000; ++i) many += "1\n";
    struct Case {
        std::string bytes;
        int fields;
        std::string rest;
    } cases[] = {
        {"1\n2\n", 1, "2\n"},
        {"1 2\n", 1, "2\n"},  // the character looked at after the blanks
        {"1 ,2", 1, "2"},     // blanks, then their comma
        {"1\r\n2", 1, "2"},
        {"1\r2", 1, "2"},                                   // a lone carriage return
        {"\n\n\n\nnext", 4, "next"},                        // four empty answers
        {"1\n", 3, ""},                                     // read past the end
        {many + "tail", 4000, many.substr(8000) + "tail"},  // past several reads
    };
    for (const Case& c : cases) {
        const int fd = fileHolding(c.bytes);
        ReadPosition stream(fd);
        for (int i = 0; i < c.fields; ++i) readField(stream);
        EXPECT_EQ(stream.giveBackUnread(), 0);
        std::string rest(c.bytes.size(), '\0');
        rest.resize(static_cast<std::size_t>(std::max<ssize_t>(0, read(fd, &rest[0], rest.size()))));
        EXPECT_EQ(rest, c.rest) << c.bytes.substr(0, 20);
    }
    // A pipe cannot be given anything back: nothing to do.
    ReadPosition pipe(pipeHolding("1\n2\n"));
    readField(pipe);
    EXPECT_EQ(pipe.giveBackUnread(), 0);
}

// Whether a field held a number, for the readers that must tell a 0 typed
// from a field with nothing to read in it.
TEST(FieldValue, NumberOrNot) {
    struct Case {
        const char* line;
        bool isNumber;
    } cases[] = {
        {"0", true},  {"-3", true},   {"1.5D1", true}, {"&HFF", true}, {"&9", false},  {"&H", false},
        {"1e", true}, {"inf.", true}, {"nan.", true},  {"nan", false}, {"abc", false}, {"-", false},
        {".", false}, {"", false},    {"12,5", true},  {"x1", false},
    };
    for (const Case& c : cases) {
        ReadPosition position{std::string(c.line)};
        EXPECT_EQ(convertField(readField(position)).isNumber, c.isNumber) << c.line;
    }
}

// A field is cut when its 68th character would still belong to it.
TEST(FieldValue, CutAtFullLength) {
    const std::string full(FIELD_MAX_LENGTH, '9');
    struct Case {
        std::string line;
        bool cut;
    } cases[] = {
        {full, false},
        {full + " 5", false},
        {full + ",5", false},
        {full + "\n", false},
        {full + "9", true},
        {"\"" + full.substr(1) + "9 9\"", true},
        {"\"" + full.substr(1) + " \"", false},
        {"9", false},
    };
    for (const Case& c : cases) {
        ReadPosition position(c.line);
        EXPECT_EQ(readField(position).cut, c.cut) << c.line;
    }
}

}  // namespace
