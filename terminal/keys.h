// Key codes, the decoder that turns terminal bytes into them, and the queue
// in which typed keys wait for the line editor. The decoder is the only
// place that sees the bytes; everything after it sees key codes.
#pragma once
#include <cstddef>

namespace palancola {

// A key that types a character gives the character's code point
// (text/charset.h): the control keys of the line editor are the control
// characters they type. The editor's keys that type no character have codes
// above every character. A key the editor does not use gives no code at all.
enum class Key : char32_t {
    backspace = 8,
    tab = 9,
    lineFeed = 10,
    enter = 13,
    escape = 27,

    home = 0x110000,  // past the last Unicode code point
    end,
    left,
    right,
    up,
    down,
    forwardDelete,
    // Bytes that make no character on a UTF-8 terminal: an 8-bit Alt key,
    // a stray continuation byte, a character cut short.
    notACharacter,
};

constexpr Key characterKey(char32_t character) { return static_cast<Key>(character); }
// Whether the key types a character, and which.
constexpr bool typesCharacter(Key key) { return key < Key::home; }
constexpr char32_t keyCharacter(Key key) { return static_cast<char32_t>(key); }

constexpr int KEY_QUEUE_SLOTS = 512;

// A ring of key codes, empty when the two indices are equal: at most 511
// keys wait, and a key that comes while 511 wait pushes out the oldest.
struct KeyQueue {
    Key slots[KEY_QUEUE_SLOTS];
    int readIndex = 0;
    int writeIndex = 0;
};

void pushKey(KeyQueue& queue, Key key);
bool keyWaits(const KeyQueue& queue);
Key takeKey(KeyQueue& queue);  // the oldest waiting key; the queue must not be empty
// How many keys can still come before the oldest would be pushed out.
int keyRoom(const KeyQueue& queue);

// An escape sequence from its Esc, or a UTF-8 character from its first
// byte, begun but not yet complete; the bytes may arrive split over reads.
constexpr int KEY_SEQUENCE_MAX = 16;
struct KeyDecoder {
    bool utf8 = false;  // the terminal sends UTF-8; otherwise every byte is a character
    unsigned char held[KEY_SEQUENCE_MAX];
    int length = 0;
    int characterLength = 0;  // bytes of the UTF-8 character begun
    bool tooLong = false;     // more bytes came than any key sends: dropped at the end
};

// How long the decoder waits after Esc (or within a UTF-8 character) for
// the rest before it settles what it holds.
constexpr int ESCAPE_WAIT_MS = 50;
// How long it waits for the rest of a sequence once ESC [ or ESC O has
// come: no one types those two and then stops, but a slow link (a remote
// session, a serial line) may hand over a key's bytes apart. The classic
// wait of curses for the rest of a key.
constexpr int SEQUENCE_WAIT_MS = 1000;

// One byte from the terminal; queues the keys it completes, if any.
void decodeByte(KeyDecoder& decoder, unsigned char byte, KeyQueue& queue);
// Whether a sequence or a character is begun and waits for its rest.
bool decoderHolds(const KeyDecoder& decoder);
// How long the rest of what the decoder holds is waited for, in ms:
// SEQUENCE_WAIT_MS after an introducer, otherwise ESCAPE_WAIT_MS.
int heldWaitMs(const KeyDecoder& decoder);
// Nothing followed in time: a lone Esc becomes the Esc key, Esc [ and Esc O
// become Esc and the character typed after it, a character cut short is
// not a character, a longer unfinished sequence is dropped.
void settleSequence(KeyDecoder& decoder, KeyQueue& queue);

// Decoding n bytes, and settling what is then held, queues at most
// n + KEYS_HELD_MAX keys: one byte completes at most one key besides those
// that the bytes held before it stand for, and settling turns at most two
// held bytes (Esc [) into two keys. So reading no more bytes than
// keyRoom - KEYS_HELD_MAX at a time never pushes out a key.
constexpr int KEYS_HELD_MAX = 2;

}  // namespace palancola
