// Terminal bytes through the key decoder and the line editor on a small
// screen model, on an 8-bit or a UTF-8 terminal. Checks that no key is lost
// or made up (on an 8-bit terminal bytes without Esc give one key each;
// never more keys than bytes; every key a character of the terminal's set
// or one of the editor's keys; UTF-8 characters come back as they were
// encoded; the characters decoded were all in the bytes), that reading no
// more than the room kept in the queue pushes no key out, that the text
// equals a plain model of the edits and the cursor index stays in the text,
// and that the screen cursor stays in the window on the cell of the cursor
// index.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "terminal/keys.h"
#include "terminal/line_editor.h"
#include "terminal/screen_model.h"
#include "text/charset.h"

using namespace palancola;

static void check(bool condition) {
    if (!condition) abort();
}

static std::vector<Key> drain(KeyQueue& queue) {
    std::vector<Key> keys;
    while (keyWaits(queue)) keys.push_back(takeKey(queue));
    return keys;
}

// Every key the bytes give, in order; a sequence still open at the end is
// settled as after the wait for its rest.
static std::vector<Key> decodeAll(const uint8_t* data, size_t size, bool utf8) {
    KeyQueue queue;
    KeyDecoder decoder;
    decoder.utf8 = utf8;
    std::vector<Key> keys;
    for (size_t i = 0; i < size; ++i) {
        decodeByte(decoder, data[i], queue);
        for (Key key : drain(queue)) keys.push_back(key);
    }
    settleSequence(decoder, queue);
    for (Key key : drain(queue)) keys.push_back(key);
    return keys;
}

// The same bytes read as the console reads them, no more at a time than
// keyRoom - KEYS_HELD_MAX, while the editor takes only some of the keys
// between reads (as many as the byte `taken` says).
static std::vector<Key> decodeInReads(const uint8_t* data, size_t size, bool utf8, uint8_t taken) {
    KeyQueue queue;
    KeyDecoder decoder;
    decoder.utf8 = utf8;
    std::vector<Key> keys;
    size_t next = 0;
    while (next < size) {
        const int room = keyRoom(queue) - KEYS_HELD_MAX;
        for (int i = 0; i < room && next < size; ++i) decodeByte(decoder, data[next++], queue);
        for (int i = 0; i <= taken && keyWaits(queue); ++i) keys.push_back(takeKey(queue));
    }
    settleSequence(decoder, queue);
    for (Key key : drain(queue)) keys.push_back(key);
    return keys;
}

static bool isKeyCode(Key key, bool utf8) {
    if (key >= Key::home && key <= Key::forwardDelete) return true;
    if (key == Key::notACharacter) return utf8;
    const char32_t code = keyCharacter(key);
    if (!utf8) return code <= 255;
    return code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

// The editing the keys stand for, on a plain sequence of characters.
struct PlainLine {
    std::u32string text;
    size_t index = 0;
};
static bool plainKey(PlainLine& line, Key key, size_t width, bool utf8) {
    const size_t length = line.text.size();
    if (key == Key::enter || key == Key::lineFeed) return true;
    if (typesCharacter(key) && keyCharacter(key) >= 32) {
        if (showsInOneCell(keyCharacter(key), utf8)) line.text.insert(line.index++, 1, keyCharacter(key));
    } else if (key == Key::tab) {
        size_t n = 8 - line.index % 8;
        line.text.insert(line.index, n, U' ');
        line.index += n;
    } else if (key == Key::backspace && line.index > 0)
        line.text.erase(--line.index, 1);
    else if (key == Key::forwardDelete && line.index < length)
        line.text.erase(line.index, 1);
    else if (key == Key::escape) {
        line.text.clear();
        line.index = 0;
    } else if (key == Key::left && line.index > 0)
        --line.index;
    else if (key == Key::right && line.index < length)
        ++line.index;
    else if (key == Key::home)
        line.index = 0;
    else if (key == Key::end)
        line.index = length;
    else if (key == Key::up && line.index >= width)
        line.index -= width;
    else if (key == Key::down && line.index + width <= length)
        line.index += width;
    return false;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    const int width = 1 + data[0] % 12;
    const int height = 1 + data[1] % 6;
    const int startColumn = 1 + data[2] % width;
    const bool utf8 = data[3] & 1;
    const uint8_t taken = data[4];
    data += 5;
    size -= 5;

    const std::vector<Key> keys = decodeAll(data, size, utf8);
    check(keys.size() <= size);
    for (Key key : keys) check(isKeyCode(key, utf8));
    bool escapeSeen = false;
    for (size_t i = 0; i < size; ++i) escapeSeen |= data[i] == 0x1B;
    if (!escapeSeen && !utf8) {
        check(keys.size() == size);
        for (size_t i = 0; i < size; ++i) check(keys[i] == (data[i] == 0x7F ? Key::backspace : characterKey(data[i])));
    }
    if (!escapeSeen && utf8) {
        // The characters decoded, encoded again, are found in the bytes in
        // the same order (Backspace stands for DEL or Ctrl+H).
        size_t at = 0;
        for (Key key : keys) {
            if (key == Key::notACharacter) continue;
            std::string bytes;
            appendCharacter(bytes, keyCharacter(key), true);
            for (unsigned char byte : bytes) {
                while (at < size && !(data[at] == byte || (key == Key::backspace && data[at] == 0x7F))) ++at;
                check(at < size);
                ++at;
            }
        }
    }
    check(decodeInReads(data, size, utf8, taken) == keys);

    // Characters encoded in UTF-8 come back whole: three bytes of the input
    // make one code point.
    if (utf8) {
        std::vector<Key> characters;
        std::string encoded;
        for (size_t i = 0; i + 2 < size; i += 3) {
            const char32_t code = ((uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2]) % 0x110000;
            if ((code >= 0xD800 && code <= 0xDFFF) || code == 0x1B || code == 0x7F) continue;
            characters.push_back(characterKey(code));
            appendCharacter(encoded, code, true);
        }
        check(decodeAll(reinterpret_cast<const uint8_t*>(encoded.data()), encoded.size(), true) == characters);
    }

    // The queue keeps the newest 511 keys, oldest first.
    KeyQueue queue;
    for (Key key : keys) pushKey(queue, key);
    const size_t kept = keys.size() < KEY_QUEUE_SLOTS - 1 ? keys.size() : KEY_QUEUE_SLOTS - 1;
    for (size_t i = keys.size() - kept; i < keys.size(); ++i) {
        check(keyWaits(queue));
        check(takeKey(queue) == keys[i]);
    }
    check(!keyWaits(queue));

    // The editor against the plain model; a line end starts a new line, as
    // the next prompt would.
    ScreenModel screen;
    screen.utf8 = utf8;
    setScreenSize(screen, width, height);
    screen.column = startColumn;
    screen.row = height;
    EditLine line;
    PlainLine plain;
    beginEdit(line, screen);
    for (Key key : keys) {
        const bool ended = editKey(line, screen, key);
        check(plainKey(plain, key, static_cast<size_t>(width), utf8) == ended);
        check(line.text == plain.text);
        check(line.index <= line.text.size());
        check(screen.column >= 1 && screen.column <= width && screen.row >= 1 && screen.row <= height);
        check(!screen.pendingWrap);
        check(screen.cursorVisible);
        const long cell = line.firstCell + static_cast<long>(ended ? line.text.size() : line.index);
        const long shown = static_cast<long>(screen.row - 1) * width + (screen.column - 1);
        check(cell < 0 ? shown == 0 : shown == cell);
        if (ended) {
            check(line.index == line.text.size());
            plain = PlainLine();
            beginEdit(line, screen);
        }
        screen.bytes.clear();
    }
    return 0;
}
