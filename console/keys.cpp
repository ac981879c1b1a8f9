#include "console/keys.h"

#include <cstring>

void pushKey(KeyQueue& queue, int key) {
    queue.slots[queue.writeIndex] = key;
    queue.writeIndex = (queue.writeIndex + 1) % KEY_QUEUE_SLOTS;
    if (queue.writeIndex == queue.readIndex) queue.readIndex = (queue.readIndex + 1) % KEY_QUEUE_SLOTS;
}

bool keyWaits(const KeyQueue& queue) { return queue.readIndex != queue.writeIndex; }

int takeKey(KeyQueue& queue) {
    int key = queue.slots[queue.readIndex];
    queue.readIndex = (queue.readIndex + 1) % KEY_QUEUE_SLOTS;
    return key;
}

// Alt with a key of the main block (Esc, then the key's character): the PC
// code of Alt with that key; 0 for characters that have none.
static int altKey(unsigned char c) {
    static const char TOP_ROW[] = "qwertyuiop[]";     // scan codes 16..27
    static const char MIDDLE_ROW[] = "asdfghjkl;'`";  // 30..41
    static const char BOTTOM_ROW[] = "\\zxcvbnm,./";  // 43..53
    static const char DIGIT_ROW[] = "1234567890-=";   // Alt codes 120..131
    if (c == 0x7F) return KEY_ALT_BACKSPACE;
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    if (c < 0x21 || c > 0x7E) return 0;
    if (const char* p = std::strchr(TOP_ROW, c)) return extendedKey(16 + static_cast<int>(p - TOP_ROW));
    if (const char* p = std::strchr(MIDDLE_ROW, c)) return extendedKey(30 + static_cast<int>(p - MIDDLE_ROW));
    if (const char* p = std::strchr(BOTTOM_ROW, c)) return extendedKey(43 + static_cast<int>(p - BOTTOM_ROW));
    if (const char* p = std::strchr(DIGIT_ROW, c)) return extendedKey(120 + static_cast<int>(p - DIGIT_ROW));
    return 0;
}

// Modifier bits of the xterm parameter (parameter - 1).
constexpr int SHIFT_BIT = 1, ALT_BIT = 2, CTRL_BIT = 4;

// A key of the cursor block with its modifiers. Shift alone leaves the key
// as it is, as on the PC keyboard.
struct CursorBlockKey {
    int plain, ctrl, alt;
};
static int cursorBlockKey(const CursorBlockKey& key, int modifiers) {
    if (modifiers & CTRL_BIT) return key.ctrl;
    if (modifiers & ALT_BIT) return key.alt;
    return key.plain;
}
static const CursorBlockKey HOME = {KEY_HOME, KEY_CTRL_HOME, KEY_ALT_HOME};
static const CursorBlockKey UP = {KEY_UP, KEY_CTRL_UP, KEY_ALT_UP};
static const CursorBlockKey PAGE_UP = {KEY_PAGE_UP, KEY_CTRL_PAGE_UP, KEY_ALT_PAGE_UP};
static const CursorBlockKey LEFT = {KEY_LEFT, KEY_CTRL_LEFT, KEY_ALT_LEFT};
static const CursorBlockKey RIGHT = {KEY_RIGHT, KEY_CTRL_RIGHT, KEY_ALT_RIGHT};
static const CursorBlockKey END = {KEY_END, KEY_CTRL_END, KEY_ALT_END};
static const CursorBlockKey DOWN = {KEY_DOWN, KEY_CTRL_DOWN, KEY_ALT_DOWN};
static const CursorBlockKey PAGE_DOWN = {KEY_PAGE_DOWN, KEY_CTRL_PAGE_DOWN, KEY_ALT_PAGE_DOWN};
static const CursorBlockKey INSERT = {KEY_INSERT, KEY_CTRL_INSERT, KEY_ALT_INSERT};
static const CursorBlockKey DELETE = {KEY_DELETE, KEY_CTRL_DELETE, KEY_ALT_DELETE};

// Function key 1..12 with its modifiers; Ctrl before Alt before Shift.
static int functionKey(int number, int modifiers) {
    int offset = (modifiers & CTRL_BIT) ? 2 : (modifiers & ALT_BIT) ? 3 : (modifiers & SHIFT_BIT) ? 1 : 0;
    if (number <= 10) {
        static const int FIRST[4] = {KEY_F1, KEY_SHIFT_F1, KEY_CTRL_F1, KEY_ALT_F1};
        return FIRST[offset] + (number - 1) * 256;
    }
    static const int ELEVENTH[4] = {KEY_F11, KEY_SHIFT_F11, KEY_CTRL_F11, KEY_ALT_F11};
    return ELEVENTH[offset] + (number - 11) * 256;
}

// Number of the "ESC [ n ~" form: what key it is, 0 for none.
static int tildeKey(int number, int modifiers) {
    switch (number) {
    case 1: case 7: return cursorBlockKey(HOME, modifiers);
    case 2: return cursorBlockKey(INSERT, modifiers);
    case 3: return cursorBlockKey(DELETE, modifiers);
    case 4: case 8: return cursorBlockKey(END, modifiers);
    case 5: return cursorBlockKey(PAGE_UP, modifiers);
    case 6: return cursorBlockKey(PAGE_DOWN, modifiers);
    }
    if (number >= 11 && number <= 15) return functionKey(number - 10, modifiers);
    if (number >= 17 && number <= 21) return functionKey(number - 11, modifiers);
    if (number == 23 || number == 24) return functionKey(number - 12, modifiers);
    return 0;
}

// A complete sequence ESC [ ... final or ESC O ... final: its key, 0 when it
// names no key.
static int sequenceKey(const unsigned char* sequence, int length) {
    const unsigned char final = sequence[length - 1];
    if (sequence[1] == '[' && sequence[2] == '[') {  // Linux console F1..F5: ESC [ [ A..E
        return (length == 4 && final >= 'A' && final <= 'E') ? functionKey(final - 'A' + 1, 0) : 0;
    }
    // Parameters: numbers separated by ';'; the first is the key number of
    // the "~" form, the second the modifiers plus one.
    int parameters[2] = {0, 0};
    int count = 0;
    for (int i = 2; i < length - 1; ++i) {
        unsigned char c = sequence[i];
        if (c >= '0' && c <= '9') {
            if (count == 0) count = 1;
            if (count <= 2 && parameters[count - 1] < 1000) parameters[count - 1] = parameters[count - 1] * 10 + (c - '0');
        } else if (c == ';') {
            count = (count == 0 ? 1 : count) + 1;
        } else {
            return 0;  // private markers and intermediates: nothing the keyboard sends here
        }
    }
    const int modifiers = parameters[1] > 1 ? parameters[1] - 1 : 0;
    switch (final) {
    case 'A': return cursorBlockKey(UP, modifiers);
    case 'B': return cursorBlockKey(DOWN, modifiers);
    case 'C': return cursorBlockKey(RIGHT, modifiers);
    case 'D': return cursorBlockKey(LEFT, modifiers);
    case 'H': return cursorBlockKey(HOME, modifiers);
    case 'F': return cursorBlockKey(END, modifiers);
    case 'P': case 'Q': case 'R': case 'S': return functionKey(final - 'P' + 1, modifiers);
    case 'Z': return KEY_SHIFT_TAB;
    case '~': return sequence[1] == '[' ? tildeKey(parameters[0], modifiers) : 0;
    }
    return 0;
}

static void queueKey(KeyQueue& queue, int key) {
    if (key != 0) pushKey(queue, key);
}

void decodeByte(KeyDecoder& decoder, unsigned char byte, KeyQueue& queue) {
    unsigned char* sequence = decoder.sequence;
    if (decoder.length == 0) {
        if (byte == 0x1B) {
            sequence[decoder.length++] = byte;
            return;
        }
        // The Backspace key sends DEL on most terminals.
        pushKey(queue, byte == 0x7F ? static_cast<int>(KEY_BACKSPACE) : byte);
        return;
    }
    if (decoder.length == 1) {  // after Esc
        if (byte == '[' || byte == 'O') {
            sequence[decoder.length++] = byte;
            return;
        }
        if (byte == 0x1B) {  // Esc, Esc: the first one stood alone
            pushKey(queue, KEY_ESCAPE);
            return;
        }
        decoder.length = 0;
        if (int key = altKey(byte)) {
            pushKey(queue, key);
            return;
        }
        pushKey(queue, KEY_ESCAPE);  // Esc, then a key of its own
        decodeByte(decoder, byte, queue);
        return;
    }
    // Inside ESC [ or ESC O: parameter and intermediate bytes, then a final
    // byte; ESC [ [ takes exactly one more byte.
    const bool linuxFunctionKey = decoder.length >= 3 && sequence[1] == '[' && sequence[2] == '[';
    if (byte < 0x20 || byte > 0x7E) {  // not part of any sequence: drop what came, start anew
        decoder.length = 0;
        decoder.tooLong = false;
        decodeByte(decoder, byte, queue);
        return;
    }
    if (decoder.length == KEY_SEQUENCE_MAX) {
        decoder.tooLong = true;  // no key is this long: it is dropped at its final byte
        decoder.length = KEY_SEQUENCE_MAX - 1;
    }
    sequence[decoder.length++] = byte;
    const bool isFinal = byte >= 0x40 && !(decoder.length == 3 && sequence[1] == '[' && byte == '[');
    if (linuxFunctionKey || isFinal) {
        int key = decoder.tooLong ? 0 : sequenceKey(sequence, decoder.length);
        decoder.length = 0;
        decoder.tooLong = false;
        queueKey(queue, key);
    }
}

void settleSequence(KeyDecoder& decoder, KeyQueue& queue) {
    if (decoder.length == 1) pushKey(queue, KEY_ESCAPE);
    if (decoder.length == 2) queueKey(queue, altKey(decoder.sequence[1]));
    decoder.length = 0;
    decoder.tooLong = false;
}
