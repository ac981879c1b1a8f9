#include "terminal/edit_loop.h"

#include "terminal/terminal.h"

namespace palancola {

void refreshScreenSize(ScreenModel& screen, bool placeCursor) {
    TerminalSize size;
    if (!readTerminalSize(screen.fd, size)) return;  // the size it had
    if (setScreenSize(screen, size.width, size.height) && placeCursor) placeCursorAbsolute(screen);
}

void sendScreen(ScreenModel& screen) {
    writeBytes(screen.fd, screen.bytes);
    screen.bytes.clear();
}

// Reads what the keyboard has, no more bytes than the key queue has room
// for whatever they turn out to be; the rest waits in the terminal.
void LineEditLoop::readKeys() {
    unsigned char bytes[KEY_QUEUE_SLOTS];
    const int room = keyRoom(keys_) - KEYS_HELD_MAX;
    if (room <= 0) return;
    const long count = readKeyboard(bytes, static_cast<size_t>(room));
    for (long i = 0; i < count; ++i) decodeByte(decoder_, bytes[i], keys_);
}

// Waits for keys: with no time limit, but for the rest of a sequence begun,
// which gets the decoder's wait (heldWaitMs). A resize, or a continue after
// a stop, draws the question and its line again at once.
void LineEditLoop::waitForKeys(ScreenModel& screen, EditLine& line, const Redraw& redraw) {
    const bool held = decoderHolds(decoder_);
    const TerminalEvents events = waitForTerminal(held ? heldWaitMs(decoder_) : WAIT_FOREVER);
    if (events.continued) enterKeyboardMode(KeyboardMode::keys);
    if (events.continued || events.resized) {
        redraw(line, events.continued);
        sendScreen(screen);
    }
    if (events.keyboard)
        readKeys();
    else if (held && events.timedOut)
        settleSequence(decoder_, keys_);
}

std::string LineEditLoop::editLine(ScreenModel& screen, bool ownWindow, const Redraw& redraw) {
    enterKeyboardMode(KeyboardMode::keys);
    refreshScreenSize(screen, ownWindow);
    EditLine line;
    beginEdit(line, screen);
    sendScreen(screen);
    for (;;) {
        while (!keyWaits(keys_)) waitForKeys(screen, line, redraw);
        const bool ended = editKey(line, screen, takeKey(keys_));
        sendScreen(screen);
        if (ended) return lineBytes(line, screen);
    }
}

}  // namespace palancola
