#include "console/terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "console/streams.h"

bool isTerminal(int fd) { return isatty(fd) == 1; }

int openEchoTerminal() {
    int tty = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (tty >= 0) return tty;
    // No controlling terminal: standard input's own terminal, which is
    // usually open for writing too.
    return isTerminal(STDIN_FILENO) ? STDIN_FILENO : -1;
}

TerminalSize terminalSize(int fd) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0)
        return {size.ws_col, size.ws_row};
    return {80, 25};
}

// The mode the keyboard had before the program took it over. rawModeOn is
// what tells a signal handler whether there is anything to restore.
static termios savedMode;
static volatile sig_atomic_t rawModeOn = 0;

void restoreTerminal() {
    if (!rawModeOn) return;
    rawModeOn = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &savedMode);
}

// Restore the terminal, then let the signal do what it does by default, so
// that the exit status tells the real cause of the end.
static void endOnSignal(int signalNumber) {
    restoreTerminal();
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

void enableRawMode() {
    static bool enabled = false;
    if (enabled) return;
    enabled = true;
    if (tcgetattr(STDIN_FILENO, &savedMode) != 0) return;

    termios raw = savedMode;
    // Keys one by one, unechoed; Enter arrives as CR, Ctrl+S/Q/V/O as
    // bytes, all eight bits kept. ISIG stays on: Ctrl+C and Ctrl+\ still
    // interrupt. Ctrl+Z does not suspend the dialogue: it is just a byte.
    raw.c_lflag &= ~(ICANON | ECHO | ECHONL | IEXTEN);
    raw.c_iflag &= ~(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
#ifdef VSUSP
    raw.c_cc[VSUSP] = _POSIX_VDISABLE;
#endif

    struct sigaction action{};
    action.sa_handler = endOnSignal;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaction(signalNumber, &action, nullptr);
    atexit(restoreTerminal);

    rawModeOn = 1;
    // TCSANOW: keys typed before the first question stay in the buffer.
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) rawModeOn = 0;
}

[[noreturn]] static void endOnHangup() {
    restoreTerminal();
    signal(SIGHUP, SIG_DFL);
    raise(SIGHUP);
    _exit(128 + SIGHUP);
}

size_t readKeyboard(unsigned char* buffer, size_t size, int timeoutMs) {
    pollfd keyboard{STDIN_FILENO, POLLIN, 0};
    int ready = poll(&keyboard, 1, timeoutMs);
    if (ready < 0 && errno == EINTR) return 0;
    if (ready <= 0) return 0;
    ssize_t n = read(STDIN_FILENO, buffer, size);
    if (n > 0) return static_cast<size_t>(n);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return 0;
    endOnHangup();  // end of file or EIO: the terminal is gone
}

void writeBytes(int fd, std::string_view bytes) {
    const int error = writeAll(fd, bytes);
    if (error != 0)
        endWithStreamError(fd == STDOUT_FILENO ? "cannot write to standard output" : "cannot write to the terminal",
                           error);
}

void waitForPipeReader(int fd) {
    for (int step = 0; step < 40; ++step) {
        int unread = 0;
        if (ioctl(fd, FIONREAD, &unread) != 0) return;  // not a pipe
        if (unread == 0) {
            poll(nullptr, 0, 5);  // time for the reader to write what it took
            return;
        }
        poll(nullptr, 0, 5);
    }
}
