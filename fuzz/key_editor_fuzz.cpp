// Terminal bytes through the key decoder and the line editor on a small
// screen model. Checks that no key is lost or made up (bytes without Esc give
// one key each, never more keys than bytes, every key a character or an
// extended code; the queue keeps the newest 511), that the text equals a plain model of the
// edits and the cursor index stays in the text, and that the screen cursor
// stays in the window on the cell of the cursor index.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/keys.h"
#include "console/line_editor.h"
#include "console/screen_model.h"

static void check(bool condition) {
    if (!condition) abort();
}

// Every key the bytes give, in order; a sequence still open at the end is
// settled as after the wait for its rest.
static std::vector<int> decodeAll(const uint8_t* data, size_t size) {
    KeyQueue queue;
    KeyDecoder decoder;
    std::vector<int> keys;
    for (size_t i = 0; i < size; ++i) {
        decodeByte(decoder, data[i], queue);
        while (keyWaits(queue)) keys.push_back(takeKey(queue));
    }
    settleSequence(decoder, queue);
    while (keyWaits(queue)) keys.push_back(takeKey(queue));
    return keys;
}

// The editing the keys stand for, on a plain string.
struct PlainLine {
    std::string text;
    size_t index = 0;
};
static bool plainKey(PlainLine& line, int key, size_t width) {
    const size_t length = line.text.size();
    if (key == KEY_ENTER || key == KEY_LINE_FEED) return true;
    if (key >= 32 && key <= 255) line.text.insert(line.index++, 1, static_cast<char>(key));
    else if (key == KEY_TAB) { size_t n = 8 - line.index % 8; line.text.insert(line.index, n, ' '); line.index += n; }
    else if (key == KEY_BACKSPACE && line.index > 0) line.text.erase(--line.index, 1);
    else if (key == KEY_DELETE && line.index < length) line.text.erase(line.index, 1);
    else if (key == KEY_ESCAPE) { line.text.clear(); line.index = 0; }
    else if (key == KEY_LEFT && line.index > 0) --line.index;
    else if (key == KEY_RIGHT && line.index < length) ++line.index;
    else if (key == KEY_HOME) line.index = 0;
    else if (key == KEY_END) line.index = length;
    else if (key == KEY_UP && line.index >= width) line.index -= width;
    else if (key == KEY_DOWN && line.index + width <= length) line.index += width;
    return false;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const int width = 1 + data[0] % 12;
    const int height = 1 + data[1] % 6;
    const int startColumn = 1 + data[2] % width;
    data += 3;
    size -= 3;

    const std::vector<int> keys = decodeAll(data, size);
    check(keys.size() <= size);
    for (int key : keys) check((key >= 0 && key <= 255) || (key > 255 && (key & 255) == 255));
    bool escapeSeen = false;
    for (size_t i = 0; i < size; ++i) escapeSeen |= data[i] == 0x1B;
    if (!escapeSeen) {
        check(keys.size() == size);
        for (size_t i = 0; i < size; ++i) check(keys[i] == (data[i] == 0x7F ? KEY_BACKSPACE : data[i]));
    }

    // The queue keeps the newest 511 keys, oldest first.
    KeyQueue queue;
    for (int key : keys) pushKey(queue, key);
    const size_t kept = keys.size() < KEY_QUEUE_SLOTS - 1 ? keys.size() : KEY_QUEUE_SLOTS - 1;
    for (size_t i = keys.size() - kept; i < keys.size(); ++i) {
        check(keyWaits(queue));
        check(takeKey(queue) == keys[i]);
    }
    check(!keyWaits(queue));

    // The editor against the plain model; a line end starts a new line, as
    // the next prompt would.
    ScreenModel screen;
    setScreenSize(screen, width, height);
    screen.column = startColumn;
    screen.row = height;
    EditLine line;
    PlainLine plain;
    beginEdit(line, screen);
    for (int key : keys) {
        const bool ended = editKey(line, screen, key);
        check(plainKey(plain, key, static_cast<size_t>(width)) == ended);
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
