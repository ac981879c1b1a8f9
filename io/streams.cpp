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

std::string quotedName(std::string_view name) {
    // Runs of plain characters in '...', of control characters in $'...';
    // a quote between them as \'.
    enum { outside, plain, control } state = outside;
    std::string text;
    for (const char c : name) {
        const unsigned char byte = static_cast<unsigned char>(c);
        const bool isControl = byte < 0x20 || byte == 0x7F;
        if (c == '\'' || (isControl ? state != control : state != plain)) {
            if (state != outside) text += '\'';
            state = outside;
        }
        if (c == '\'') {
            text += "\\'";
        } else if (isControl) {
            if (state == outside) text += "$'";
            state = control;
            text += controlEscape(byte);
        } else {
            if (state == outside) text += '\'';
            state = plain;
            text += c;
        }
    }
    if (state != outside) text += '\'';
    return text.empty() ? "''" : text;
}

void say(std::string_view text) {
    std::string line = "palancola: ";
    line += text;
    line += '\n';
    writeAll(STDERR_FILENO, line);
}

void warn(std::string_view text) {
    std::string line = "warning: ";
    line += text;
    say(line);
}

static void (*beforeErrorExit)() = nullptr;

void setBeforeErrorExit(void (*action)()) { beforeErrorExit = action; }

void endWithStreamError(std::string_view what, int error) {
    if (beforeErrorExit != nullptr) beforeErrorExit();
    std::string line(what);
    line += ": ";
    line += std::strerror(error);
    say(line);
    std::exit(1);
}

}  // namespace palancola
