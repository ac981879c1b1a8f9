#include "io/streams.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "io/messages.h"

namespace palancola {

void keepStandardStreamsOpen() {
    // Taken in order, each closed number is the lowest free one, which is
    // where pipe() puts the pipe's reading end: kept there for standard
    // output and error; standard input takes the writing end instead.
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        int ends[2];
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF || pipe(ends) != 0) continue;
        if (fd == STDIN_FILENO) dup2(ends[1], STDIN_FILENO);
        close(ends[1]);
    }
}

// Waits until fd is ready for events, or in a state (an error, a hang-up)
// that the next read or write will report. 0, or the errno of poll(2).
static int waitUntilReady(int fd, short events) {
    pollfd stream{fd, events, 0};
    for (;;) {
        if (poll(&stream, 1, -1) >= 0) return 0;
        if (errno != EINTR) return errno;
    }
}

// A write past the file size limit (ulimit -f) raises SIGXFSZ, whose default
// action ends the program without a word. Held back while the program
// writes, it lets the write fail with EFBIG instead, which is reported like
// any other lost output; the signal that failure raised is then taken off,
// so that it does not end the program when it is let through. A SIGXFSZ sent
// from outside meanwhile acts once the write is over.
int writeAll(int fd, std::string_view bytes) {
    sigset_t fileSizeSignal;
    sigset_t before;
    sigemptyset(&fileSizeSignal);
    sigaddset(&fileSizeSignal, SIGXFSZ);
    pthread_sigmask(SIG_BLOCK, &fileSizeSignal, &before);

    int error = 0;
    while (!bytes.empty() && error == 0) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n == 0) {
            // Nothing taken and no reason given: trying again would take
            // nothing again. GNU tools read it as a full device.
            error = ENOSPC;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            error = waitUntilReady(fd, POLLOUT);
        } else if (errno != EINTR) {
            error = errno;
        }
    }

    if (error == EFBIG) {
        const timespec now{0, 0};
        sigtimedwait(&fileSizeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return error;
}

ssize_t readSome(int fd, unsigned char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = read(fd, buffer, size);
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
        const int error = waitUntilReady(fd, POLLIN);
        if (error != 0) {
            errno = error;
            return -1;
        }
    }
}

// The escape of a control character inside $'...'.
static std::string controlEscape(unsigned char c) {
    static const char LETTERS[] = "abtnvfr";  // \a to \r, 7 to 13
    if (c >= '\a' && c <= '\r') return std::string("\\") + LETTERS[c - '\a'];
    const char octal[] = {'\\', char('0' + (c >> 6)), char('0' + ((c >> 3) & 7)), char('0' + (c & 7)), '\0'};
    return octal;
}

// The bytes of the character at the start of text when a terminal shows it
// as it is: a printable ASCII character, or a well-formed UTF-8 sequence of
// a character from U+00A0 on. 0 for a control character (C0, DEL, and the
// C1 codes U+0080 to U+009F, which some terminals obey) and for a byte that
// begins no UTF-8 sequence; the shell writes each of those bytes as an
// escape.
static std::size_t shownLength(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return lead >= 0x20 && lead != 0x7F ? 1 : 0;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range: no overlong form, no surrogate
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        if (lead == 0xC2) low = 0xA0;  // C2 80 to C2 9F are the C1 codes
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    }
    if (length == 0 || text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

std::string quotedName(std::string_view name) {
    // Runs of characters shown as they are in '...', of the others' bytes
    // in $'...'; a quote between them as \'.
    enum { outside, plain, control } state = outside;
    std::string text;
    for (std::size_t at = 0; at < name.size();) {
        const char c = name[at];
        const std::size_t length = shownLength(name.substr(at));
        const bool isControl = length == 0;
        if (c == '\'' || (isControl ? state != control : state != plain)) {
            if (state != outside) text += '\'';
            state = outside;
        }
        if (c == '\'') {
            text += "\\'";
        } else if (isControl) {
            if (state == outside) text += "$'";
            state = control;
            text += controlEscape(static_cast<unsigned char>(c));
        } else {
            if (state == outside) text += '\'';
            state = plain;
            text.append(name.substr(at, length));
        }
        at += isControl ? 1 : length;
    }
    if (state != outside) text += '\'';
    return text.empty() ? "''" : text;
}

std::string messageText(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = shownLength(text.substr(at));
        if (length == 0) return quotedName(text);
        at += length;
    }
    return std::string(text);
}

void say(std::string_view text) {
    std::string line = "palancola: ";
    line += text;
    line += '\n';
    writeAll(STDERR_FILENO, line);
}

void warn(std::string_view text) { say(placed(tr("warning: %s"), {text})); }

static void (*beforeErrorExit)() = nullptr;

void setBeforeErrorExit(void (*action)()) { beforeErrorExit = action; }

void endWithStreamError(std::string_view what, int error) {
    if (beforeErrorExit != nullptr) beforeErrorExit();
    say(placed(tr("%s: %s"), {what, std::strerror(error)}));
    std::exit(1);
}

}  // namespace palancola
