#include "terminal/line_editor.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "terminal/keys.h"
#include "test_keys.h"

using namespace palancola;

// An edit on a 10 x 3 window whose prompt left the cursor at column 4 of
// the bottom row.
struct EditorTest : testing::Test {
    ScreenModel screen;
    EditLine line;
    void SetUp() override {
        screen = ScreenModel();
        setScreenSize(screen, 10, 3);
        screen.column = 4;
        screen.row = 3;
        beginEdit(line, screen);
        screen.bytes.clear();
    }
    bool keys(std::initializer_list<TestKey> codes) {
        bool ended = false;
        for (TestKey code : codes) ended = editKey(line, screen, code.key);
        return ended;
    }
    void type(const std::string& text) {
        for (unsigned char c : text) editKey(line, screen, characterKey(c));
    }
    std::string text() const { return lineBytes(line, screen); }
};

TEST_F(EditorTest, KeysOfTheTable) {
    struct Case {
        std::initializer_list<TestKey> keys;
        const char* text;
        size_t index;
    } cases[] = {
        {{'a', 'b', 'c'}, "abc", 3},
        {{'a', 'b', Key::left, 'x'}, "axb", 2},
        {{'a', 'b', 'c', Key::tab}, "abc     ", 8},           // 5 blanks at index 3
        {{Key::tab}, "        ", 8},                          // 8 at index 0
        {{'a', Key::tab, Key::tab}, "a               ", 16},  // 7, then 8
        {{'a', 'b', Key::backspace}, "a", 1},
        {{Key::backspace}, "", 0},
        {{'a', 'b', Key::home, Key::forwardDelete}, "b", 0},
        {{'a', 'b', Key::home, Key::left, Key::end, Key::right}, "ab", 2},
        {{'a', 'b', Key::escape}, "", 0},
        // Control keys outside the table (Ctrl+A, Ctrl+S, Ctrl+Q, Ctrl+Z,
        // Ctrl+V, Ctrl+O) change nothing.
        {{'a', 0x01, 0x13, 0x11, 0x1A, 0x16, 0x0F, 'b'}, "ab", 2},
        {{127, 255, 128}, "\x7f\xff\x80", 3},
    };
    for (const Case& c : cases) {
        SetUp();
        keys(c.keys);
        EXPECT_EQ(text(), c.text);
        EXPECT_EQ(line.index, c.index);
    }
}

// On a UTF-8 terminal a character of several bytes is one position of the
// line and one cell: inserted, drawn, moved over and deleted whole.
TEST_F(EditorTest, Utf8CharactersAreOnePositionAndOneCell) {
    screen.utf8 = true;
    keys({0xE8, '1', '.', '5'});  // è1.5
    EXPECT_EQ(text(),
              "\xc3\xa8"
              "1.5");
    EXPECT_EQ(line.index, 4u);
    EXPECT_EQ(screen.column, 8);
    keys({Key::home, Key::right});
    EXPECT_EQ(screen.column, 5);
    keys({Key::left});
    screen.bytes.clear();
    keys({Key::forwardDelete});
    EXPECT_EQ(text(), "1.5");
    EXPECT_EQ(screen.bytes, "\x1b[?25l1.5 \x1b[4G\x1b[?25h");
    screen.bytes.clear();
    keys({0x20AC});
    EXPECT_EQ(text(),
              "\xe2\x82\xac"
              "1.5");
    EXPECT_EQ(screen.bytes,
              "\x1b[?25l\xe2\x82\xac"
              "1.5\x1b[5G\x1b[?25h");
    keys({Key::end, Key::backspace, Key::backspace, Key::backspace, Key::backspace});
    EXPECT_EQ(text(), "");
}

// Refused with the bell, the line unchanged: bytes that are no UTF-8
// character, and characters that may not take one cell (a combining mark,
// a wide CJK character, an emoji, a C1 control).
TEST_F(EditorTest, Utf8TerminalRefusesBadBytesAndCharactersOfOtherWidths) {
    screen.utf8 = true;
    keys({'1'});
    for (Key key : keyList({Key::notACharacter, 0x0301, 0x4E2D, 0x1F600, 0x85, 0x7F})) {
        screen.bytes.clear();
        keys({key});
        EXPECT_EQ(screen.bytes, "\a") << testing::PrintToString(key);
        EXPECT_EQ(text(), "1") << testing::PrintToString(key);
        EXPECT_EQ(line.index, 1u) << testing::PrintToString(key);
    }
}

// Other editors' keys for the line's start and end, cutting to the end,
// erasing the line and a word: refused with the bell, the line unchanged.
// The terminal's own keys for flow control, suspending, quoting and
// discarding are passed over without a sound.
TEST_F(EditorTest, OtherEditorsKeysRingTheBell) {
    keys({'9', '9', Key::left});
    for (Key key : keyList({0x01, 0x05, 0x0B, 0x15, 0x17})) {
        screen.bytes.clear();
        keys({key});
        EXPECT_EQ(screen.bytes, "\a") << testing::PrintToString(key);
        EXPECT_EQ(text(), "99") << testing::PrintToString(key);
        EXPECT_EQ(line.index, 1u) << testing::PrintToString(key);
    }
    for (Key key : keyList({0x13, 0x11, 0x1A, 0x16, 0x0F})) {
        screen.bytes.clear();
        keys({key});
        EXPECT_EQ(screen.bytes, "") << testing::PrintToString(key);
    }
}

TEST_F(EditorTest, DeleteAtTheEndRingsTheBellAndChangesNothing) {
    type("ab");
    screen.bytes.clear();
    keys({Key::forwardDelete});
    EXPECT_EQ(text(), "ab");
    EXPECT_NE(screen.bytes.find('\a'), std::string::npos);
    keys({Key::left});
    screen.bytes.clear();
    keys({Key::forwardDelete});
    EXPECT_EQ(screen.bytes.find('\a'), std::string::npos);
}

TEST_F(EditorTest, UpAndDownGoOneRowOfWidthPositions) {
    type("0123456789abcde");  // 15 characters
    keys({Key::up});
    EXPECT_EQ(line.index, 5u);
    keys({Key::up});
    EXPECT_EQ(line.index, 5u);  // below W: nothing
    keys({Key::down});
    EXPECT_EQ(line.index, 15u);
    keys({Key::home, Key::right, Key::right, Key::right, Key::right, Key::right, Key::right, Key::down});
    EXPECT_EQ(line.index, 6u);  // 6 + 10 > 15: nothing
}

TEST_F(EditorTest, LongLineScrollsAndCursorFollows) {
    // 7 cells left on the bottom row: the 7th character fills it, and the
    // cursor's target, the first cell below, scrolls the window.
    type("abcdef");
    EXPECT_EQ(screen.scrollCount, 0);
    EXPECT_EQ(screen.column, 10);
    type("g");
    EXPECT_EQ(screen.scrollCount, 1);
    EXPECT_EQ(screen.column, 1);
    EXPECT_EQ(screen.row, 3);
    // Inserting at the start rewrites from there and puts the cursor right
    // after the insertion, on the row that has moved up.
    screen.bytes.clear();
    keys({Key::home, 'X'});
    EXPECT_EQ(text(), "Xabcdefg");
    EXPECT_EQ(screen.column, 5);
    EXPECT_EQ(screen.row, 2);
    EXPECT_NE(screen.bytes.find("\x1b[?25lXabcdef"), std::string::npos);
    EXPECT_EQ(screen.bytes.substr(screen.bytes.size() - 6), "\x1b[?25h");
    // Enter: the cursor to the end of the text.
    EXPECT_TRUE(keys({Key::enter}));
    EXPECT_EQ(screen.column, 2);
    EXPECT_EQ(screen.row, 3);
}

TEST_F(EditorTest, DeletionBlanksTheFreedCells) {
    type("abc");
    keys({Key::home});
    screen.bytes.clear();
    keys({Key::forwardDelete});
    EXPECT_EQ(screen.bytes, "\x1b[?25lbc \x1b[4G\x1b[?25h");
    screen.bytes.clear();
    keys({Key::escape});
    EXPECT_EQ(screen.bytes, "\x1b[?25l  \x1b[4G\x1b[?25h");
}

TEST_F(EditorTest, LineLongerThanTheWindowKeepsTheCursorInIt) {
    type(std::string(60, 'x'));  // 60 characters on 30 cells
    keys({Key::home});
    EXPECT_EQ(screen.column, 1);
    EXPECT_EQ(screen.row, 1);
    keys({'y'});
    EXPECT_EQ(text(), "y" + std::string(60, 'x'));
    EXPECT_EQ(screen.column, 1);
    EXPECT_EQ(screen.row, 1);
    keys({Key::end});
    EXPECT_EQ(screen.row, 3);
}

// After a resize the question is written again and the line drawn after
// it, with the cursor back at its index.
TEST_F(EditorTest, RedrawDrawsTheLineAfterTheQuestionWrittenAgain) {
    type("abcdef");
    keys({Key::left, Key::left});
    setScreenSize(screen, 4, 5);
    screen.column = 1;
    screen.row = 1;
    writeText(screen, "Q? ");
    screen.bytes.clear();
    redrawLine(line, screen);
    EXPECT_EQ(screen.bytes, "\x1b[?25la\r\nbcde\r\nf\x1b[4G\x1b[1A\x1b[?25h");
    EXPECT_EQ(screen.column, 4);
    EXPECT_EQ(screen.row, 2);
    type("x");
    EXPECT_EQ(text(), "abcdxef");
}
