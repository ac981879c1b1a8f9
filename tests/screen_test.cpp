/*
 * Drives the terminal screen model through writes, clears, resizes and cursor moves, comparing the
 * escape bytes it queues with the cursor state it keeps. Both must agree, since later moves are
 * worked out from the tracked position. Columns and rows count from 1, and bytes pile up across
 * calls until a test clears them.
 */
#include "terminal/screen_model.h"

#include <gtest/gtest.h>

using namespace palancola;

// The size is set before the position because setScreenSize pulls a cursor outside the window back
// in.
static ScreenModel screenOf(int width, int height, int column, int row) {
    ScreenModel screen;
    setScreenSize(screen, width, height);
    screen.column = column;
    screen.row = row;
    return screen;
}

TEST(ScreenWriter, TextEndingInTheLastColumnMovesOnAtOnceExceptOnTheBottomRow) {
    struct Case {
        int row;
        const char* text;
        int column, endRow;
        bool pending;
        long scrolls;
        const char* bytes;
    } cases[] = {
        {1, "abc", 4, 1, false, 0, "abc"},
        {1, "abcd", 1, 2, false, 0, "abcd\r\n"},      // last column of a middle row
        {1, "abcdef", 3, 2, false, 0, "abcd\r\nef"},  // wrap inside the text
        {3, "abcd", 4, 3, true, 0, "abcd\x1b[4G"},    // bottom row: deferred
        {3, "abcdef", 3, 3, false, 1, "abcd\r\nef"},  // bottom row, text goes on: scroll
        {3, "ab\r\n", 1, 3, false, 1, "ab\r\r\n"},    // line end on the bottom row scrolls
        {2, "\r\n", 1, 3, false, 0, "\r\r\n"},
    };
    // Each case starts in column 1 of a 4 by 3 window, so four characters exactly fill a row.
    for (const Case& c : cases) {
        ScreenModel screen = screenOf(4, 3, 1, c.row);
        writeText(screen, c.text);
        EXPECT_EQ(screen.column, c.column) << c.text;
        EXPECT_EQ(screen.row, c.endRow) << c.text;
        EXPECT_EQ(screen.pendingWrap, c.pending) << c.text;
        EXPECT_EQ(screen.scrollCount, c.scrolls) << c.text;
        EXPECT_EQ(screen.bytes, c.bytes) << c.text;
    }
}

TEST(ScreenWriter, PendingWrapIsCarriedOutByTheNextWriteOnly) {
    ScreenModel screen = screenOf(4, 3, 1, 3);
    writeText(screen, "abcd");
    writeText(screen, "");  // an empty text writes nothing
    EXPECT_TRUE(screen.pendingWrap);
    EXPECT_EQ(screen.scrollCount, 0);
    // Drops the bytes of the first write, so the next check sees the carried-out wrap alone.
    screen.bytes.clear();
    writeText(screen, "\r\n");  // the wrap, then the line end: two rows
    EXPECT_EQ(screen.bytes, "\r\n\r\r\n");
    EXPECT_EQ(screen.scrollCount, 2);
    EXPECT_EQ(screen.row, 3);
    EXPECT_EQ(screen.column, 1);
}

TEST(ScreenWriter, ClearBlanksTheWindowRowByRow) {
    ScreenModel screen = screenOf(10, 3, 5, 2);
    // Set by hand to show that clearing also drops a deferred wrap.
    screen.pendingWrap = true;
    blankWindow(screen);
    EXPECT_EQ(screen.bytes, "\x1b[1;1H\x1b[2K\x1b[2;1H\x1b[2K\x1b[3;1H\x1b[2K\x1b[H");
    EXPECT_EQ(screen.column, 1);
    EXPECT_EQ(screen.row, 1);
    EXPECT_FALSE(screen.pendingWrap);
}

TEST(ScreenWriter, ResizeKeepsTheCursorInTheWindow) {
    ScreenModel screen = screenOf(80, 25, 70, 20);
    // The result tells whether the size changed; an equal size gives false.
    EXPECT_FALSE(setScreenSize(screen, 80, 25));
    EXPECT_TRUE(setScreenSize(screen, 60, 10));
    EXPECT_EQ(screen.column, 60);
    EXPECT_EQ(screen.row, 10);
    placeCursorAbsolute(screen);
    EXPECT_EQ(screen.bytes, "\x1b[10;60H");
}

TEST(ScreenWriter, RelativeCursorMoves) {
    ScreenModel screen = screenOf(10, 5, 3, 4);
    moveCursor(screen, 7, 2);
    // The column is sent as an absolute number, the row as a distance: from row 4 to 2 is two up.
    EXPECT_EQ(screen.bytes, "\x1b[7G\x1b[2A");
    screen.bytes.clear();
    moveCursor(screen, 7, 5);
    // Column 7 is already right, so just the three rows down are sent.
    EXPECT_EQ(screen.bytes, "\x1b[3B");
    screen.bytes.clear();
    // From column 7 the four cells fill columns 7 to 10, the last on the bottom row.
    putCell(screen, 'x');
    putCell(screen, 'y');
    putCell(screen, 'z');
    putCell(screen, 'w');
    EXPECT_TRUE(screen.pendingWrap);
    moveCursor(screen, 10, 5);  // the same cell, but the terminal's own wrap must be cleared
    EXPECT_EQ(screen.bytes, "xyzw\x1b[10G");
}
