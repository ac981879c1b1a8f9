#include "console/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Keys from bytes; a sequence still open at the end is settled as after the
// wait for its rest.
static std::vector<int> decode(const std::string& bytes, bool settle = true) {
    KeyQueue queue;
    KeyDecoder decoder;
    for (unsigned char c : bytes) decodeByte(decoder, c, queue);
    if (settle) settleSequence(decoder, queue);
    std::vector<int> keys;
    while (keyWaits(queue)) keys.push_back(takeKey(queue));
    return keys;
}

TEST(KeyDecoder, SequencesOfXtermTmuxAndTheLinuxConsole) {
    struct Case {
        const char* bytes;
        int key;
    } cases[] = {
        {"\x1b[1~", KEY_HOME}, {"\x1b[H", KEY_HOME}, {"\x1bOH", KEY_HOME}, {"\x1b[7~", KEY_HOME},
        {"\x1b[4~", KEY_END}, {"\x1b[F", KEY_END}, {"\x1bOF", KEY_END}, {"\x1b[8~", KEY_END},
        {"\x1b[A", KEY_UP}, {"\x1bOA", KEY_UP}, {"\x1b[B", KEY_DOWN}, {"\x1bOB", KEY_DOWN},
        {"\x1b[C", KEY_RIGHT}, {"\x1bOC", KEY_RIGHT}, {"\x1b[D", KEY_LEFT}, {"\x1bOD", KEY_LEFT},
        {"\x1b[3~", KEY_DELETE}, {"\x1b[2~", KEY_INSERT}, {"\x1b[5~", KEY_PAGE_UP}, {"\x1b[6~", KEY_PAGE_DOWN},
        {"\x1b[Z", KEY_SHIFT_TAB},
        {"\x1bOP", KEY_F1}, {"\x1bOS", extendedKey(62)}, {"\x1b[[A", KEY_F1}, {"\x1b[[E", extendedKey(63)},
        {"\x1b[15~", extendedKey(63)}, {"\x1b[21~", extendedKey(68)}, {"\x1b[23~", KEY_F11}, {"\x1b[24~", KEY_F12},
        {"\x1b[1;5D", KEY_CTRL_LEFT}, {"\x1b[1;3C", KEY_ALT_RIGHT}, {"\x1b[1;5H", KEY_CTRL_HOME},
        {"\x1b[1;2A", KEY_UP}, {"\x1b[3;5~", KEY_CTRL_DELETE}, {"\x1b[1;2P", KEY_SHIFT_F1},
        {"\x1b[24;5~", extendedKey(138)},
        {"\x1bx", extendedKey(45)}, {"\x1bq", extendedKey(16)}, {"\x1bM", extendedKey(50)}, {"\x1b" "1", extendedKey(120)},
        {"\x1b\x7f", KEY_ALT_BACKSPACE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decode(c.bytes), std::vector<int>{c.key}) << testing::PrintToString(std::string(c.bytes));
    }
}

TEST(KeyDecoder, PlainBytesAreKeysOfTheirOwn) {
    // Backspace sends DEL; Ctrl+H, Tab, Enter, Ctrl+J and high bytes as they are.
    EXPECT_EQ(decode("a\x7f\x08\t\r\n\xe9\xff "), (std::vector<int>{'a', 8, 8, 9, 13, 10, 0xE9, 0xFF, ' '}));
}

TEST(KeyDecoder, EscAloneOrBeforeAnotherKey) {
    EXPECT_EQ(decode("\x1b"), std::vector<int>{KEY_ESCAPE});
    EXPECT_EQ(decode("\x1b", false), std::vector<int>{});  // still waiting for the rest
    EXPECT_EQ(decode("\x1b\x1b[D"), (std::vector<int>{KEY_ESCAPE, KEY_LEFT}));
    EXPECT_EQ(decode("\x1b\r"), (std::vector<int>{KEY_ESCAPE, KEY_ENTER}));
    EXPECT_EQ(decode("\x1b!"), (std::vector<int>{KEY_ESCAPE, '!'}));
    // Esc [ and Esc O not continued in time: Alt+[ and Alt+O.
    EXPECT_EQ(decode("\x1b["), std::vector<int>{extendedKey(26)});
    EXPECT_EQ(decode("\x1bO"), std::vector<int>{extendedKey(24)});
}

TEST(KeyDecoder, SequenceSplitAcrossReadsAndBrokenSequences) {
    KeyQueue queue;
    KeyDecoder decoder;
    for (unsigned char c : std::string("1\x1b[")) decodeByte(decoder, c, queue);
    EXPECT_EQ(takeKey(queue), '1');
    EXPECT_FALSE(keyWaits(queue));
    for (unsigned char c : std::string("3~")) decodeByte(decoder, c, queue);
    EXPECT_EQ(takeKey(queue), KEY_DELETE);
    EXPECT_FALSE(keyWaits(queue));

    // Unknown finals and private sequences give nothing; a control byte
    // inside a sequence drops it and counts as a key; an endless parameter
    // string is dropped whole at its final byte.
    EXPECT_EQ(decode("\x1b[99~\x1b[?1;2c\x1b[Xz"), std::vector<int>{'z'});
    EXPECT_EQ(decode("\x1b[1\r"), std::vector<int>{KEY_ENTER});
    EXPECT_EQ(decode("\x1b[" + std::string(40, '1') + "~a"), std::vector<int>{'a'});
}

TEST(KeyQueue, HoldsAtMost511AndDropsTheOldest) {
    KeyQueue queue;
    EXPECT_FALSE(keyWaits(queue));
    for (int key = 0; key < 511; ++key) pushKey(queue, key);
    EXPECT_EQ(takeKey(queue), 0);
    pushKey(queue, 511);
    pushKey(queue, 512);  // 511 waiting: key 1 goes
    EXPECT_EQ(takeKey(queue), 2);
    int count = 1;
    int last = 2;
    while (keyWaits(queue)) {
        last = takeKey(queue);
        ++count;
    }
    EXPECT_EQ(count, 511);
    EXPECT_EQ(last, 512);
}
