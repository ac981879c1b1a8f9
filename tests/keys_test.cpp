#include "terminal/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_keys.h"

using namespace palancola;

// Keys from bytes; a sequence still open at the end is settled as after the
// wait for its rest.
static std::vector<Key> decode(const std::string& bytes, bool utf8 = false, bool settle = true) {
    KeyQueue queue;
    KeyDecoder decoder;
    decoder.utf8 = utf8;
    for (unsigned char c : bytes) decodeByte(decoder, c, queue);
    if (settle) settleSequence(decoder, queue);
    std::vector<Key> keys;
    while (keyWaits(queue)) keys.push_back(takeKey(queue));
    return keys;
}

TEST(KeyDecoder, TheEditorsKeysInTheFormsOfXtermTmuxRxvtAndTheLinuxConsole) {
    struct Case {
        const char* bytes;
        std::vector<Key> keys;
    } cases[] = {
        {"\x1b[1~", {Key::home}},
        {"\x1b[H", {Key::home}},
        {"\x1bOH", {Key::home}},
        {"\x1b[7~", {Key::home}},
        {"\x1b[4~", {Key::end}},
        {"\x1b[F", {Key::end}},
        {"\x1bOF", {Key::end}},
        {"\x1b[8~", {Key::end}},
        {"\x1b[A", {Key::up}},
        {"\x1bOA", {Key::up}},
        {"\x1b[B", {Key::down}},
        {"\x1bOB", {Key::down}},
        {"\x1b[C", {Key::right}},
        {"\x1bOC", {Key::right}},
        {"\x1b[D", {Key::left}},
        {"\x1bOD", {Key::left}},
        {"\x1b[3~", {Key::forwardDelete}},
        // Shift leaves the key as it is.
        {"\x1b[1;2A", {Key::up}},
        {"\x1b[1;2H", {Key::home}},
        {"\x1b[3;2~", {Key::forwardDelete}},
        // rxvt-unicode: Shift, Ctrl and both in the final byte, and the
        // shifted cursor keys; the key typed after each counts.
        {"\x1b[7$1", keyList({Key::home, '1'})},
        {"\x1b[8$2", keyList({Key::end, '2'})},
        {"\x1b[3$3", keyList({Key::forwardDelete, '3'})},
        {"\x1b[7^4", keyList({Key::home, '4'})},
        {"\x1b[8^", {Key::end}},
        {"\x1b[3^", {Key::forwardDelete}},
        {"\x1b[7@5", keyList({Key::home, '5'})},
        {"\x1b[8@", {Key::end}},
        {"\x1b[3@", {Key::forwardDelete}},
        {"\x1b[a\x1b[b\x1b[c\x1b[d", {Key::up, Key::down, Key::right, Key::left}},
        {"12\x1b[8$45", keyList({'1', '2', Key::end, '4', '5'})},  // the 4 was once taken into the sequence
        // The keypad in application mode: Enter, the signs and the digits,
        // also rxvt-unicode's navigation keys, which send the digit forms.
        {"\x1bOM", {Key::enter}},
        {"\x1bOj\x1bOk\x1bOl\x1bOm\x1bOn\x1bOo", keyList({'*', '+', ',', '-', '.', '/'})},
        {"\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy",
         keyList({'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'})},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << testing::PrintToString(std::string(c.bytes));
}

TEST(KeyDecoder, KeysTheEditorDoesNotUseAreReadWholeAndGiveNothing) {
    // Function keys (also the Linux console's), Insert, Page Up and Down,
    // Shift+Tab, keys with Ctrl or Alt, other xterm forms, replies to
    // queries, an endless parameter string: each is dropped up to its final
    // byte, and the key after it counts.
    const char* ignored[] = {
        "\x1bOP",
        "\x1bOS",
        "\x1b[[A",
        "\x1b[[E",
        "\x1b[15~",
        "\x1b[24~",
        "\x1b[2~",
        "\x1b[5~",
        "\x1b[6~",
        "\x1b[Z",
        "\x1b[1;5D",
        "\x1b[1;3C",
        "\x1b[1;5H",
        "\x1b[3;5~",
        "\x1b[24;5~",
        "\x1b[1;2P",
        "\x1bO5P",
        "\x1bOX",
        "\x1b[99~",
        "\x1b[?1;2c",
        "\x1b[X",
        "\x1b[1;2;3A",
        // rxvt-unicode's Insert, Page Up and Down, F5 with Shift, Ctrl or
        // both, and its Ctrl with the cursor keys.
        "\x1b[2$",
        "\x1b[5^",
        "\x1b[6@",
        "\x1b[15$",
        "\x1b[15^",
        "\x1bOa",
        "\x1bOd",
    };
    for (const char* bytes : ignored) {
        EXPECT_EQ(decode(std::string(bytes) + "z"), keyList({'z'})) << testing::PrintToString(std::string(bytes));
    }
    EXPECT_EQ(decode("\x1b[" + std::string(40, '1') + "~a"), keyList({'a'}));
    // A control byte inside a sequence drops it and counts as a key.
    EXPECT_EQ(decode("\x1b[1\r"), std::vector<Key>{Key::enter});
}

TEST(KeyDecoder, PlainBytesAreKeysOfTheirOwnOnAnEightBitTerminal) {
    // Backspace sends DEL; Ctrl+H, Tab, Enter, Ctrl+J, the other control
    // keys and high bytes as they are.
    EXPECT_EQ(decode("a\x7f\x08\t\r\n\x13\x11\x1a\xe9\xff\xb1 "),
              (keyList({'a', 8, 8, 9, 13, 10, 0x13, 0x11, 0x1A, 0xE9, 0xFF, 0xB1, ' '})));
}

TEST(KeyDecoder, EscAloneOrWithTheKeyAfterIt) {
    EXPECT_EQ(decode("\x1b"), std::vector<Key>{Key::escape});
    EXPECT_EQ(decode("\x1b", false, false), std::vector<Key>{});  // still waiting for the rest
    EXPECT_EQ(decode("\x1b\x1b[D"), (std::vector<Key>{Key::escape, Key::left}));
    EXPECT_EQ(decode("\x1b\r"), (std::vector<Key>{Key::escape, Key::enter}));
    // GNU screen and xterm hand Esc and the next key over together: Esc,
    // then that key (so the line is cleared and the key kept).
    EXPECT_EQ(decode("\x1b"
                     "5"),
              (keyList({Key::escape, '5'})));
    EXPECT_EQ(decode("\x1bx\x1b!\x1b\x7f"),
              (keyList({Key::escape, 'x', Key::escape, '!', Key::escape, Key::backspace})));
    EXPECT_EQ(decode("\x1b\xc3\xa8", true), (keyList({Key::escape, 0xE8})));
    // Esc [ and Esc O not continued in time: Esc and the character.
    EXPECT_EQ(decode("\x1b["), (keyList({Key::escape, '['})));
    EXPECT_EQ(decode("\x1bO"), (keyList({Key::escape, 'O'})));
}

TEST(KeyDecoder, Utf8CharactersAreOneKeyAndBadBytesNone) {
    struct Case {
        const char* bytes;
        std::vector<Key> keys;
    } cases[] = {
        {"\xc3\xa8"
         "1.5",
         keyList({0xE8, '1', '.', '5'})},                              // è
        {"\xe2\x82\xac\xf0\x9f\x98\x80", keyList({0x20AC, 0x1F600})},  // € and an emoji
        {"\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf4\x8f\xbf\xbf", keyList({0x80, 0x7FF, 0x800, 0xFFFF, 0x10FFFF})},
        {"\xb1", {Key::notACharacter}},  // xterm's 8-bit Alt+1
        {"\xa8"
         "1",
         keyList({Key::notACharacter, '1'})},  // a stray continuation byte
        {"\xc3"
         "1",
         keyList({Key::notACharacter, '1'})},  // cut short by the next key
        {"\xc3", {Key::notACharacter}},        // cut short by the wait
        {"\xe2\x82"
         "\x1b[D",
         {Key::notACharacter, Key::left}},
        {"\xc0\xaf\xc1\xbf", std::vector<Key>(4, Key::notACharacter)},  // overlong forms of / and DEL
        {"\xe0\x80\xaf", std::vector<Key>(3, Key::notACharacter)},      // overlong in three bytes
        {"\xed\xa0\x80", std::vector<Key>(3, Key::notACharacter)},      // a surrogate
        {"\xf4\x90\x80\x80", std::vector<Key>(4, Key::notACharacter)},  // past U+10FFFF
        {"\xf5\xfe\xff", std::vector<Key>(3, Key::notACharacter)},
        {"\x7f\x08", {Key::backspace, Key::backspace}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode(c.bytes, true), c.keys) << testing::PrintToString(std::string(c.bytes));
}

TEST(KeyDecoder, SequencesAndCharactersSplitAcrossReads) {
    KeyQueue queue;
    KeyDecoder decoder;
    decoder.utf8 = true;
    for (unsigned char c : std::string("1\x1b[")) decodeByte(decoder, c, queue);
    EXPECT_EQ(takeKey(queue), characterKey('1'));
    EXPECT_FALSE(keyWaits(queue));
    EXPECT_TRUE(decoderHolds(decoder));
    for (unsigned char c : std::string("3~\xe2\x82")) decodeByte(decoder, c, queue);
    EXPECT_EQ(takeKey(queue), Key::forwardDelete);
    EXPECT_FALSE(keyWaits(queue));
    EXPECT_TRUE(decoderHolds(decoder));
    decodeByte(decoder, 0xAC, queue);
    EXPECT_EQ(takeKey(queue), characterKey(0x20AC));
    EXPECT_FALSE(decoderHolds(decoder));
}

// The rest of a key is waited for briefly after a lone Esc or within a
// character, and long once the bytes that open a sequence have come.
TEST(KeyDecoder, WaitsLongerOnceASequenceIsOpened) {
    const struct {
        const char* bytes;
        int waitMs;
    } cases[] = {
        {"\x1b", ESCAPE_WAIT_MS},    {"\xe2", ESCAPE_WAIT_MS},    {"\xe2\x82", ESCAPE_WAIT_MS},
        {"\x1b[", SEQUENCE_WAIT_MS}, {"\x1bO", SEQUENCE_WAIT_MS}, {"\x1b[1;", SEQUENCE_WAIT_MS},
    };
    for (const auto& c : cases) {
        KeyQueue queue;
        KeyDecoder decoder;
        decoder.utf8 = true;
        for (unsigned char byte : std::string(c.bytes)) decodeByte(decoder, byte, queue);
        EXPECT_TRUE(decoderHolds(decoder)) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(heldWaitMs(decoder), c.waitMs) << testing::PrintToString(std::string(c.bytes));
    }
}

TEST(KeyDecoder, NoByteGivesMoreKeysThanTheRoomKeptForIt) {
    // The worst cases: each byte after a held Esc or a character cut short
    // gives two keys, and settling Esc [ gives two.
    for (bool utf8 : {false, true}) {
        for (const std::string& bytes :
             {std::string("\x1bx\x1bx\x1bx"), std::string("\xc3x\xc3x"), std::string("\x1b[")}) {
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
    for (char32_t key = 0; key < 511; ++key) pushKey(queue, characterKey(key));
    EXPECT_EQ(keyRoom(queue), 0);
    EXPECT_EQ(takeKey(queue), characterKey(0));
    EXPECT_EQ(keyRoom(queue), 1);
    pushKey(queue, characterKey(511));
    pushKey(queue, characterKey(512));  // 511 waiting: key 1 goes
    EXPECT_EQ(takeKey(queue), characterKey(2));
    int count = 1;
    Key last = characterKey(2);
    while (keyWaits(queue)) {
        last = takeKey(queue);
        ++count;
    }
    EXPECT_EQ(count, 511);
    EXPECT_EQ(last, characterKey(512));
    EXPECT_EQ(keyRoom(queue), 511);
}
