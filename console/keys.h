// Key codes, the decoder that turns terminal bytes into them, and the queue
// in which typed keys wait for the line editor.
#pragma once
#include <cstddef>

// A key that delivers a character gives its code, 0 to 255; a key that
// delivers none gives its PC keyboard scan code x 256 + 255.
constexpr int extendedKey(int scanCode) { return scanCode * 256 + 255; }

enum KeyCode : int {
    KEY_BACKSPACE = 8,
    KEY_TAB = 9,
    KEY_LINE_FEED = 10,
    KEY_ENTER = 13,
    KEY_ESCAPE = 27,

    KEY_ALT_BACKSPACE = extendedKey(14),
    KEY_SHIFT_TAB = extendedKey(15),
    KEY_F1 = extendedKey(59),  // F1..F10: scan codes 59..68
    KEY_HOME = extendedKey(71),
    KEY_UP = extendedKey(72),
    KEY_PAGE_UP = extendedKey(73),
    KEY_LEFT = extendedKey(75),
    KEY_RIGHT = extendedKey(77),
    KEY_END = extendedKey(79),
    KEY_DOWN = extendedKey(80),
    KEY_PAGE_DOWN = extendedKey(81),
    KEY_INSERT = extendedKey(82),
    KEY_DELETE = extendedKey(83),
    KEY_SHIFT_F1 = extendedKey(84),  // Shift+F1..F10: 84..93
    KEY_CTRL_F1 = extendedKey(94),   // Ctrl+F1..F10: 94..103
    KEY_ALT_F1 = extendedKey(104),   // Alt+F1..F10: 104..113
    KEY_CTRL_LEFT = extendedKey(115),
    KEY_CTRL_RIGHT = extendedKey(116),
    KEY_CTRL_END = extendedKey(117),
    KEY_CTRL_PAGE_DOWN = extendedKey(118),
    KEY_CTRL_HOME = extendedKey(119),
    KEY_CTRL_PAGE_UP = extendedKey(132),
    KEY_F11 = extendedKey(133),
    KEY_F12 = extendedKey(134),
    KEY_SHIFT_F11 = extendedKey(135),  // and Shift+F12 136
    KEY_CTRL_F11 = extendedKey(137),   // and Ctrl+F12 138
    KEY_ALT_F11 = extendedKey(139),    // and Alt+F12 140
    KEY_CTRL_UP = extendedKey(141),
    KEY_CTRL_DOWN = extendedKey(145),
    KEY_CTRL_INSERT = extendedKey(146),
    KEY_CTRL_DELETE = extendedKey(147),
    KEY_ALT_HOME = extendedKey(151),
    KEY_ALT_UP = extendedKey(152),
    KEY_ALT_PAGE_UP = extendedKey(153),
    KEY_ALT_LEFT = extendedKey(155),
    KEY_ALT_RIGHT = extendedKey(157),
    KEY_ALT_END = extendedKey(159),
    KEY_ALT_DOWN = extendedKey(160),
    KEY_ALT_PAGE_DOWN = extendedKey(161),
    KEY_ALT_INSERT = extendedKey(162),
    KEY_ALT_DELETE = extendedKey(163),
};

constexpr int KEY_QUEUE_SLOTS = 512;

// A ring of key codes, empty when the two indices are equal: at most 511
// keys wait, and a key that comes while 511 wait pushes out the oldest.
struct KeyQueue {
    int slots[KEY_QUEUE_SLOTS];
    int readIndex = 0;
    int writeIndex = 0;
};

void pushKey(KeyQueue& queue, int key);
bool keyWaits(const KeyQueue& queue);
int takeKey(KeyQueue& queue);  // the oldest waiting key; the queue must not be empty

// Bytes of an escape sequence begun but not yet complete; they may arrive
// split over several reads.
constexpr int KEY_SEQUENCE_MAX = 16;
struct KeyDecoder {
    unsigned char sequence[KEY_SEQUENCE_MAX];
    int length = 0;
    bool tooLong = false;  // more bytes came than any key sends: dropped at the end
};

// How long the decoder waits after Esc for the rest of a sequence before it
// takes the Esc as a key of its own.
constexpr int ESCAPE_WAIT_MS = 50;

// One byte from the terminal; queues the key it completes, if any.
void decodeByte(KeyDecoder& decoder, unsigned char byte, KeyQueue& queue);
// Nothing followed in time: a lone Esc becomes the Esc key, Esc [ and Esc O
// become Alt+[ and Alt+O, a longer unfinished sequence is dropped.
void settleSequence(KeyDecoder& decoder, KeyQueue& queue);
