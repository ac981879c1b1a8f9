#include "terminal/line_editor.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "terminal/keys.h"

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
    bool keys(std::initializer_list<int> codes) {
        bool ended = false;
        for (int code : codes) ended = editKey(line, screen, code);
        return ended;
    }
    void type(const std::string& text) {
        for (unsigned char c : text) editKey(line, screen, c);
    }
    std::string text() const { return lineBytes(line, screen); }
};

TEST_F(EditorTest, KeysOfTheTable) {
    struct Case {
        std::initializer_list<int> keys;
        const char* text;
        size_t index;
    } cases[] = {
        {{'a', 'b', 'c'}, "abc", 3},
        {{'a', 'b', KEY_LEFT, 'x'}, "axb", 2},
        {{'a', 'b', 'c', KEY_TAB}, "abc     ", 8},                 // 5 blanks at index 3
        {{KEY_TAB}, "        ", 8},                                 // 8 at index 0
        {{'a', KEY_TAB, KEY_TAB}, "a               ", 16},  // 7, then 8
        {{'a', 'b', KEY_BACKSPACE}, "a", 1},
        {{KEY_BACKSPACE}, "", 0},
        {{'a', 'b', KEY_HOME, KEY_DELETE}, "b", 0},
        {{'a', 'b', KEY_HOME, KEY_LEFT, KEY_END, KEY_RIGHT}, "ab", 2},
        {{'a', 'b', KEY_ESCAPE}, "", 0},
        // Control keys outside the table (Ctrl+A, Ctrl+S, Ctrl+Q, Ctrl+Z,
        // Ctrl+V, Ctrl+O) do nothing.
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
    EXPECT_EQ(text(), "\xc3\xa8" "1.5");
    EXPECT_EQ(line.index, 4u);
    EXPECT_EQ(screen.column, 8);
    keys({KEY_HOME, KEY_RIGHT});
    EXPECT_EQ(screen.column, 5);
    keys({KEY_LEFT});
    screen.bytes.clear();
    keys({KEY_DELETE});
    EXPECT_EQ(text(), "1.5");
    EXPECT_EQ(screen.bytes, "\x1b[?25l1.5 \x1b[4G\x1b[?25h");
    screen.bytes.clear();
    keys({0x20AC});
    EXPECT_EQ(text(), "\xe2\x82\xac" "1.5");
    EXPECT_EQ(screen.bytes, "\x1b[?25l\xe2\x82\xac" "1.5\x1b[5G\x1b[?25h");
    keys({KEY_END, KEY_BACKSPACE, KEY_BACKSPACE, KEY_BACKSPACE, KEY_BACKSPACE});
    EXPECT_EQ(text(), "");
}

// Refused with the bell, the line unchanged: bytes that are no UTF-8
// character, and characters that may not take one cell (a combining mark,
// a wide CJK character, an emoji, a C1 control).
TEST_F(EditorTest, Utf8TerminalRefusesBadBytesAndCharactersOfOtherWidths) {
    screen.utf8 = true;
    keys({'1'});
    for (int key : {static_cast<int>(KEY_NOT_A_CHARACTER), 0x0301, 0x4E2D, 0x1F600, 0x85, 0x7F}) {
        screen.bytes.clear();
        keys({key});
        EXPECT_EQ(screen.bytes, "\a") << key;
        EXPECT_EQ(text(), "1") << key;
        EXPECT_EQ(line.index, 1u) << key;
    }
}

TEST_F(EditorTest, DeleteAtTheEndRingsTheBellAndChangesNothing) {
    type("ab");
    screen.bytes.clear();
    keys({KEY_DELETE});
    EXPECT_EQ(text(), "ab");
    EXPECT_NE(screen.bytes.find('\a'), std::string::npos);
    keys({KEY_LEFT});
    screen.bytes.clear();
    keys({KEY_DELETE});
    EXPECT_EQ(screen.bytes.find('\a'), std::string::npos);
}

TEST_F(EditorTest, UpAndDownGoOneRowOfWidthPositions) {
    type("0123456789abcde");  // 15 characters
    keys({KEY_UP});
    EXPECT_EQ(line.index, 5u);
    keys({KEY_UP});
    EXPECT_EQ(line.index, 5u);  // below W: nothing
    keys({KEY_DOWN});
    EXPECT_EQ(line.index, 15u);
    keys({KEY_HOME, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_DOWN});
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
    keys({KEY_HOME, 'X'});
    EXPECT_EQ(text(), "Xabcdefg");
    EXPECT_EQ(screen.column, 5);
    EXPECT_EQ(screen.row, 2);
    EXPECT_NE(screen.bytes.find("\x1b[?25lXabcdef"), std::string::npos);
    EXPECT_EQ(screen.bytes.substr(screen.bytes.size() - 6), "\x1b[?25h");
    // Enter: the cursor to the end of the text.
    EXPECT_TRUE(keys({KEY_ENTER}));
    EXPECT_EQ(screen.column, 2);
    EXPECT_EQ(screen.row, 3);
}

TEST_F(EditorTest, DeletionBlanksTheFreedCells) {
    type("abc");
    keys({KEY_HOME});
    screen.bytes.clear();
    keys({KEY_DELETE});
    EXPECT_EQ(screen.bytes, "\x1b[?25lbc \x1b[4G\x1b[?25h");
    screen.bytes.clear();
    keys({KEY_ESCAPE});
    EXPECT_EQ(screen.bytes, "\x1b[?25l  \x1b[4G\x1b[?25h");
}

TEST_F(EditorTest, LineLongerThanTheWindowKeepsTheCursorInIt) {
    type(std::string(60, 'x'));  // 60 characters on 30 cells
    keys({KEY_HOME});
    EXPECT_EQ(screen.column, 1);
    EXPECT_EQ(screen.row, 1);
    keys({'y'});
    EXPECT_EQ(text(), "y" + std::string(60, 'x'));
    EXPECT_EQ(screen.column, 1);
    EXPECT_EQ(screen.row, 1);
    keys({KEY_END});
    EXPECT_EQ(screen.row, 3);
}

// After a resize the question is written again and the line drawn after
// it, with the cursor back at its index.
TEST_F(EditorTest, RedrawDrawsTheLineAfterTheQuestionWrittenAgain) {
    type("abcdef");
    keys({KEY_LEFT, KEY_LEFT});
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
