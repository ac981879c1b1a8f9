#include "terminal/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace palancola;

// Keys from bytes; a sequence still open at the end is settled as after the
// wait for its rest.
static std::vector<int> decode(const std::string& bytes, bool utf8 = false, bool settle = true) {
    KeyQueue queue;
    KeyDecoder decoder;
    decoder.utf8 = utf8;
    for (unsigned char c : bytes) decodeByte(decoder, c, queue);
    if (settle) settleSequence(decoder, queue);
    std::vector<int> keys;
    while (keyWaits(queue)) keys.push_back(takeKey(queue));
    return keys;
}

TEST(KeyDecoder, TheEditorsKeysInTheFormsOfXtermTmuxRxvtAndTheLinuxConsole) {
    struct Case {
        const char* bytes;
        std::vector<int> keys;
    } cases[] = {
        {"\x1b[1~", {KEY_HOME}}, {"\x1b[H", {KEY_HOME}}, {"\x1bOH", {KEY_HOME}}, {"\x1b[7~", {KEY_HOME}},
        {"\x1b[4~", {KEY_END}}, {"\x1b[F", {KEY_END}}, {"\x1bOF", {KEY_END}}, {"\x1b[8~", {KEY_END}},
        {"\x1b[A", {KEY_UP}}, {"\x1bOA", {KEY_UP}}, {"\x1b[B", {KEY_DOWN}}, {"\x1bOB", {KEY_DOWN}},
        {"\x1b[C", {KEY_RIGHT}}, {"\x1bOC", {KEY_RIGHT}}, {"\x1b[D", {KEY_LEFT}}, {"\x1bOD", {KEY_LEFT}},
        {"\x1b[3~", {KEY_DELETE}},
        // Shift leaves the key as it is.
        {"\x1b[1;2A", {KEY_UP}}, {"\x1b[1;2H", {KEY_HOME}}, {"\x1b[3;2~", {KEY_DELETE}},
        // The keypad in application mode: Enter, the signs and the digits,
        // also rxvt-unicode's navigation keys, which send the digit forms.
        {"\x1bOM", {KEY_ENTER}},
        {"\x1bOj\x1bOk\x1bOl\x1bOm\x1bOn\x1bOo", {'*', '+', ',', '-', '.', '/'}},
        {"\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy", {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << testing::PrintToString(std::string(c.bytes));
}

TEST(KeyDecoder, KeysTheEditorDoesNotUseAreReadWholeAndGiveNothing) {
    // Function keys (also the Linux console's), Insert, Page Up and Down,
    // Shift+Tab, keys with Ctrl or Alt, other xterm forms, replies to
    // queries, an endless parameter string: each is dropped up to its final
    // byte, and the key after it counts.
    const char* ignored[] = {
        "\x1bOP", "\x1bOS", "\x1b[[A", "\x1b[[E", "\x1b[15~", "\x1b[24~", "\x1b[2~", "\x1b[5~", "\x1b[6~",
        "\x1b[Z", "\x1b[1;5D", "\x1b[1;3C", "\x1b[1;5H", "\x1b[3;5~", "\x1b[24;5~", "\x1b[1;2P", "\x1bO5P",
        "\x1bOX", "\x1b[99~", "\x1b[?1;2c", "\x1b[X", "\x1b[1;2;3A",
    };
    for (const char* bytes : ignored) {
        EXPECT_EQ(decode(std::string(bytes) + "z"), std::vector<int>{'z'}) << testing::PrintToString(std::string(bytes));
    }
    EXPECT_EQ(decode("\x1b[" + std::string(40, '1') + "~a"), std::vector<int>{'a'});
    // A control byte inside a sequence drops it and counts as a key.
    EXPECT_EQ(decode("\x1b[1\r"), std::vector<int>{KEY_ENTER});
}

TEST(KeyDecoder, PlainBytesAreKeysOfTheirOwnOnAnEightBitTerminal) {
    // Backspace sends DEL; Ctrl+H, Tab, Enter, Ctrl+J, the other control
    // keys and high bytes as they are.
    EXPECT_EQ(decode("a\x7f\x08\t\r\n\x13\x11\x1a\xe9\xff\xb1 "),
              (std::vector<int>{'a', 8, 8, 9, 13, 10, 0x13, 0x11, 0x1A, 0xE9, 0xFF, 0xB1, ' '}));
}

TEST(KeyDecoder, EscAloneOrWithTheKeyAfterIt) {
    EXPECT_EQ(decode("\x1b"), std::vector<int>{KEY_ESCAPE});
    EXPECT_EQ(decode("\x1b", false, false), std::vector<int>{});  // still waiting for the rest
    EXPECT_EQ(decode("\x1b\x1b[D"), (std::vector<int>{KEY_ESCAPE, KEY_LEFT}));
    EXPECT_EQ(decode("\x1b\r"), (std::vector<int>{KEY_ESCAPE, KEY_ENTER}));
    // GNU screen and xterm hand Esc and the next key over together: Esc,
    // then that key (so the line is cleared and the key kept).
    EXPECT_EQ(decode("\x1b" "5"), (std::vector<int>{KEY_ESCAPE, '5'}));
    EXPECT_EQ(decode("\x1bx\x1b!\x1b\x7f"), (std::vector<int>{KEY_ESCAPE, 'x', KEY_ESCAPE, '!', KEY_ESCAPE, KEY_BACKSPACE}));
    EXPECT_EQ(decode("\x1b\xc3\xa8", true), (std::vector<int>{KEY_ESCAPE, 0xE8}));
    // Esc [ and Esc O not continued in time: Esc and the character.
    EXPECT_EQ(decode("\x1b["), (std::vector<int>{KEY_ESCAPE, '['}));
    EXPECT_EQ(decode("\x1bO"), (std::vector<int>{KEY_ESCAPE, 'O'}));
}

TEST(KeyDecoder, Utf8CharactersAreOneKeyAndBadBytesNone) {
    struct Case {
        const char* bytes;
        std::vector<int> keys;
    } cases[] = {
        {"\xc3\xa8" "1.5", {0xE8, '1', '.', '5'}},                   // è
        {"\xe2\x82\xac\xf0\x9f\x98\x80", {0x20AC, 0x1F600}},         // € and an emoji
        {"\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf4\x8f\xbf\xbf", {0x80, 0x7FF, 0x800, 0xFFFF, 0x10FFFF}},
        {"\xb1", {KEY_NOT_A_CHARACTER}},                              // xterm's 8-bit Alt+1
        {"\xa8" "1", {KEY_NOT_A_CHARACTER, '1'}},                     // a stray continuation byte
        {"\xc3" "1", {KEY_NOT_A_CHARACTER, '1'}},                     // cut short by the next key
        {"\xc3", {KEY_NOT_A_CHARACTER}},                              // cut short by the wait
        {"\xe2\x82" "\x1b[D", {KEY_NOT_A_CHARACTER, KEY_LEFT}},
        {"\xc0\xaf\xc1\xbf", std::vector<int>(4, KEY_NOT_A_CHARACTER)},   // overlong forms of / and DEL
        {"\xe0\x80\xaf", std::vector<int>(3, KEY_NOT_A_CHARACTER)},       // overlong in three bytes
        {"\xed\xa0\x80", std::vector<int>(3, KEY_NOT_A_CHARACTER)},       // a surrogate
        {"\xf4\x90\x80\x80", std::vector<int>(4, KEY_NOT_A_CHARACTER)},   // past U+10FFFF
        {"\xf5\xfe\xff", std::vector<int>(3, KEY_NOT_A_CHARACTER)},
        {"\x7f\x08", {KEY_BACKSPACE, KEY_BACKSPACE}},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.bytes, true), c.keys) << testing::PrintToString(std::string(c.bytes));
}

TEST(KeyDecoder, SequencesAndCharactersSplitAcrossReads) {
    KeyQueue queue;
    KeyDecoder decoder;
    decoder.utf8 = true;
    for (unsigned char c : std::string("1\x1b[")) decodeByte(decoder, c, queue);
    EXPECT_EQ(takeKey(queue), '1');
    EXPECT_FALSE(keyWaits(queue));
    EXPECT_TRUE(decoderHolds(decoder));
    for (unsigned char c : std::string("3~\xe2\x82")) decodeByte(decoder, c, queue);
    EXPECT_EQ(takeKey(queue), KEY_DELETE);
    EXPECT_FALSE(keyWaits(queue));
    EXPECT_TRUE(decoderHolds(decoder));
    decodeByte(decoder, 0xAC, queue);
    EXPECT_EQ(takeKey(queue), 0x20AC);
    EXPECT_FALSE(decoderHolds(decoder));
}

TEST(KeyDecoder, NoByteGivesMoreKeysThanTheRoomKeptForIt) {
    // The worst cases: each byte after a held Esc or a character cut short
    // gives two keys, and settling Esc [ gives two.
    for (bool utf8 : {false, true}) {
        for (const std::string& bytes : {std::string("\x1bx\x1bx\x1bx"), std::string("\xc3x\xc3x"), std::string("\x1b[")}) {
            for (size_t held = 0; held <= 2; ++held) {
                KeyQueue queue;
                KeyDecoder decoder;
                decoder.utf8 = utf8;
                for (size_t i = 0; i < held; ++i) decodeByte(decoder, static_cast<unsigned char>("\x1b["[i]), queue);
                for (unsigned char c : bytes) decodeByte(decoder, c, queue);
                settleSequence(decoder, queue);
                EXPECT_LE(KEY_QUEUE_SLOTS - 1 - keyRoom(queue), static_cast<int>(bytes.size()) + KEYS_HELD_MAX);
            }
        }
    }
}

TEST(KeyQueue, HoldsAtMost511AndDropsTheOldest) {
    KeyQueue queue;
    EXPECT_FALSE(keyWaits(queue));
    EXPECT_EQ(keyRoom(queue), 511);
    for (int key = 0; key < 511; ++key) pushKey(queue, key);
    EXPECT_EQ(keyRoom(queue), 0);
    EXPECT_EQ(takeKey(queue), 0);
    EXPECT_EQ(keyRoom(queue), 1);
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
    EXPECT_EQ(keyRoom(queue), 511);
}
