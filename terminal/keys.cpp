// The sequences decoded are listed at the top of terminal/terminal.h.
#include "terminal/keys.h"

#include <optional>

#include "text/utf8.h"

namespace palancola {

void pushKey(KeyQueue& queue, Key key) {
    queue.slots[queue.writeIndex] = key;
    queue.writeIndex = (queue.writeIndex + 1) % KEY_QUEUE_SLOTS;
    if (queue.writeIndex == queue.readIndex) queue.readIndex = (queue.readIndex + 1) % KEY_QUEUE_SLOTS;
}

bool keyWaits(const KeyQueue& queue) { return queue.readIndex != queue.writeIndex; }

Key takeKey(KeyQueue& queue) {
    Key key = queue.slots[queue.readIndex];
    queue.readIndex = (queue.readIndex + 1) % KEY_QUEUE_SLOTS;
    return key;
}

int keyRoom(const KeyQueue& queue) {
    const int waiting = (queue.writeIndex - queue.readIndex + KEY_QUEUE_SLOTS) % KEY_QUEUE_SLOTS;
    return KEY_QUEUE_SLOTS - 1 - waiting;
}

constexpr unsigned char ESC = 0x1B;

// The final letter of a cursor key, in either form (ESC [ A, ESC O A).
static std::optional<Key> cursorKey(unsigned char final) {
    switch (final) {
    case 'A': return Key::up;
    case 'B': return Key::down;
    case 'C': return Key::right;
    case 'D': return Key::left;
    case 'H': return Key::home;
    case 'F': return Key::end;
    }
    return std::nullopt;
}

// ESC O and a letter: the keypad in application mode, and the cursor keys
// in application cursor mode. None for the forms the editor does not use.
static std::optional<Key> singleShiftKey(unsigned char final) {
    if (final == 'M') return Key::enter;
    if (std::optional<Key> key = cursorKey(final)) return key;
    // Keypad j..y: * + , - . / and the digits 0 to 9.
    if (final >= 'j' && final <= 'y') return characterKey(static_cast<unsigned char>("*+,-./0123456789"[final - 'j']));
    return std::nullopt;
}

// ESC [ parameters final: its key, none when it is none the editor uses. The
// first parameter is the key number of the "~" form, the second the
// modifiers plus one: Shift alone (2) leaves the key as it is, any other
// modifier makes it a key the editor does not use. rxvt-unicode gives the
// modifiers in the final byte instead, "$" for Shift, "^" for Ctrl and "@"
// for both, and its shifted cursor keys as a to d: they act as the key.
static std::optional<Key> controlSequenceKey(const unsigned char* sequence, int length) {
    int parameters[2] = {0, 0};
    int count = 0;
    for (int i = 2; i < length - 1; ++i) {
        const unsigned char c = sequence[i];
        if (c >= '0' && c <= '9') {
            if (count == 0) count = 1;
            if (count <= 2 && parameters[count - 1] < 1000)
                parameters[count - 1] = parameters[count - 1] * 10 + (c - '0');
        } else if (c == ';') {
            count = (count == 0 ? 1 : count) + 1;
        } else {
            return std::nullopt;  // private markers and intermediates: nothing a key sends
        }
    }
    if (count > 2 || parameters[1] > 2) return std::nullopt;
    const unsigned char final = sequence[length - 1];
    if (final >= 'a' && final <= 'd' && count == 0) return cursorKey(static_cast<unsigned char>(final - 'a' + 'A'));
    const bool numberedKey = final == '~' || final == '$' || final == '^' || final == '@';
    if (!numberedKey) return cursorKey(final);
    switch (parameters[0]) {
    case 1:
    case 7: return Key::home;
    case 4:
    case 8: return Key::end;
    case 3: return Key::forwardDelete;
    }
    return std::nullopt;
}

static void forgetHeld(KeyDecoder& decoder) {
    decoder.length = 0;
    decoder.tooLong = false;
}

// A byte that begins a key.
static void beginKey(KeyDecoder& decoder, unsigned char byte, KeyQueue& queue) {
    if (byte == ESC) {
        decoder.held[0] = byte;
        decoder.length = 1;
        return;
    }
    if (byte == 0x7F) {  // the Backspace key sends DEL on most terminals
        pushKey(queue, Key::backspace);
        return;
    }
    if (byte < 0x80 || !decoder.utf8) {
        pushKey(queue, characterKey(byte));
        return;
    }
    // The first byte of a UTF-8 character tells its length; C0, C1 and F5
    // to FF begin none, and a continuation byte cannot come first.
    const int length = utf8SequenceLength(byte);
    if (length == 0) {
        pushKey(queue, Key::notACharacter);
        return;
    }
    decoder.held[0] = byte;
    decoder.length = 1;
    decoder.characterLength = length;
}

// Whether the byte continues the UTF-8 character held. The range of the
// second byte depends on the first, so that no character is encoded longer
// than it needs, none is a surrogate and none lies beyond U+10FFFF.
static bool continuesCharacter(const KeyDecoder& decoder, unsigned char byte) {
    const ByteRange range = decoder.length == 1 ? utf8SecondByteRange(decoder.held[0]) : ByteRange{0x80, 0xBF};
    return byte >= range.low && byte <= range.high;
}

static char32_t heldCodePoint(const KeyDecoder& decoder) {
    static const unsigned char FIRST_BYTE_BITS[5] = {0, 0, 0x1F, 0x0F, 0x07};
    char32_t code = decoder.held[0] & FIRST_BYTE_BITS[decoder.length];
    for (int i = 1; i < decoder.length; ++i) code = (code << 6) | (decoder.held[i] & 0x3F);
    return code;
}

// A byte after an Esc held. True when the byte belonged to the sequence;
// false when the sequence has been settled or dropped and the byte begins
// a key of its own.
static bool continueSequence(KeyDecoder& decoder, unsigned char byte, KeyQueue& queue) {
    unsigned char* sequence = decoder.held;
    if (decoder.length == 1) {
        if (byte == '[' || byte == 'O') {
            sequence[decoder.length++] = byte;
            return true;
        }
        // Esc, then another key in the same instant (GNU screen and xterm
        // hand Esc and the next key over together): both count.
        forgetHeld(decoder);
        pushKey(queue, Key::escape);
        return false;
    }
    if (byte < 0x20 || byte > 0x7E) {  // not part of any sequence: what came is dropped
        forgetHeld(decoder);
        return false;
    }
    // ESC [ [ is the Linux console's F1 to F5: exactly one more byte.
    const bool linuxFunctionKey = decoder.length >= 3 && sequence[1] == '[' && sequence[2] == '[';
    if (decoder.length == KEY_SEQUENCE_MAX) {
        decoder.tooLong = true;  // no key is this long: it is dropped at its final byte
        decoder.length = KEY_SEQUENCE_MAX - 1;
    }
    sequence[decoder.length++] = byte;
    // Parameters and intermediates, then a final byte from @ to ~; but
    // rxvt-unicode's "$" after a key number (ESC [ 7 $, Shift+Home) ends
    // the sequence, although ECMA-48 makes it an intermediate byte.
    const bool opensLinuxFunctionKey = decoder.length == 3 && sequence[1] == '[' && byte == '[';
    const bool rxvtShiftedKey = sequence[1] == '[' && byte == '$' && decoder.length >= 4 &&
                                sequence[decoder.length - 2] >= '0' && sequence[decoder.length - 2] <= '9';
    if (linuxFunctionKey || rxvtShiftedKey || (byte >= 0x40 && !opensLinuxFunctionKey)) {
        std::optional<Key> key;
        if (!decoder.tooLong && !linuxFunctionKey)
            key = sequence[1] == 'O' ? (decoder.length == 3 ? singleShiftKey(byte) : std::nullopt)
                                     : controlSequenceKey(sequence, decoder.length);
        forgetHeld(decoder);
        if (key) pushKey(queue, *key);
    }
    return true;
}

void decodeByte(KeyDecoder& decoder, unsigned char byte, KeyQueue& queue) {
    if (decoder.length > 0 && decoder.held[0] != ESC) {  // a UTF-8 character begun
        if (continuesCharacter(decoder, byte)) {
            decoder.held[decoder.length++] = byte;
            if (decoder.length == decoder.characterLength) {
                pushKey(queue, characterKey(heldCodePoint(decoder)));
                forgetHeld(decoder);
            }
            return;
        }
        forgetHeld(decoder);
        pushKey(queue, Key::notACharacter);  // cut short; the byte begins anew
    } else if (decoder.length > 0 && continueSequence(decoder, byte, queue)) {
        return;
    }
    beginKey(decoder, byte, queue);
}

bool decoderHolds(const KeyDecoder& decoder) { return decoder.length > 0; }

int heldWaitMs(const KeyDecoder& decoder) {
    return decoder.length >= 2 && decoder.held[0] == ESC ? SEQUENCE_WAIT_MS : ESCAPE_WAIT_MS;
}

void settleSequence(KeyDecoder& decoder, KeyQueue& queue) {
    if (decoder.length > 0 && decoder.held[0] != ESC) {
        pushKey(queue, Key::notACharacter);
    } else if (decoder.length == 1) {
        pushKey(queue, Key::escape);
    } else if (decoder.length == 2) {
        pushKey(queue, Key::escape);
        pushKey(queue, characterKey(decoder.held[1]));
    }
    forgetHeld(decoder);
}

}  // namespace palancola
