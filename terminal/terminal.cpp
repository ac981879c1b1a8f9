#include "terminal/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "io/messages.h"
#include "io/streams.h"

namespace palancola {

bool isTerminal(int fd) { return isatty(fd) == 1; }

int openEchoTerminal() {
    int tty = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (tty >= 0) return tty;
    // No controlling terminal: standard input's own terminal, which is
    // usually open for writing too.
    return isTerminal(STDIN_FILENO) ? STDIN_FILENO : -1;
}

bool readTerminalSize(int fd, TerminalSize& size) {
    winsize window{};
    if (ioctl(fd, TIOCGWINSZ, &window) != 0 || window.ws_col == 0 || window.ws_row == 0) return false;
    size = {window.ws_col, window.ws_row};
    return true;
}

bool takesEscapeSequences(int fd) {
    const char* term = std::getenv("TERM");
    if (term == nullptr || term[0] == '\0' || std::strcmp(term, "dumb") == 0) return false;
    TerminalSize size;
    return readTerminalSize(fd, size);
}

// The mode the keyboard had before the program took it over, and whether
// the terminal is now in the program's mode instead: what tells a signal
// handler that there is something to restore.
static termios savedMode;
static volatile sig_atomic_t modeChanged = 0;
static KeyboardMode currentMode = KeyboardMode::keys;

void restoreTerminal() {
    if (!modeChanged) return;
    modeChanged = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &savedMode);
}

// The handlers of a resize and of a continue write a byte here ('w', 'c'),
// so that the wait for the keyboard wakes and the redraw is done there.
static int eventPipe[2] = {-1, -1};

static void noteEvent(char event) {
    const int savedErrno = errno;
    if (write(eventPipe[1], &event, 1) < 0) {
        // The pipe is full: thousands of events wait to be taken, and the
        // redraw they ask for is due anyway.
    }
    errno = savedErrno;
}
static void noteResize(int) { noteEvent('w'); }
static void noteContinued(int) { noteEvent('c'); }

// Restore the terminal, then let the signal do what it does by default, so
// that the exit status tells the real cause of the end.
static void endOnSignal(int signalNumber) {
    restoreTerminal();
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

// Restore the terminal and stop as SIGTSTP does by default. Once continued
// (or at once, in a process group that may not stop), the handler is put
// back and the wait for the keyboard is told to set the mode again.
static void stopOnSignal(int signalNumber) {
    const int savedErrno = errno;
    restoreTerminal();
    struct sigaction stop {
    }, ours{};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(signalNumber, &stop, &ours);
    raise(signalNumber);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, signalNumber);
    sigprocmask(SIG_UNBLOCK, &blocked, nullptr);  // the program stops here
    sigaction(signalNumber, &ours, nullptr);
    noteEvent('c');
    errno = savedErrno;
}

// Every signal that ends the program by default and can be caught; the
// faults of the program itself (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT,
// SIGTRAP, SIGSYS) are left to their default, so that a core dump or a
// sanitizer report shows where they happened.
static const int ENDING_SIGNALS[] = {
    SIGHUP,    SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

// A signal that was ignored when the program started (SIGINT in a
// background job, SIGPIPE set aside by the parent) stays ignored.
static void handleUnlessIgnored(int signalNumber, const struct sigaction& action) {
    struct sigaction old {};
    if (sigaction(signalNumber, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return;
    sigaction(signalNumber, &action, nullptr);
}

sigset_t endingSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (int signalNumber : ENDING_SIGNALS) sigaddset(&signals, signalNumber);
    for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) sigaddset(&signals, signalNumber);
    return signals;
}

static void installHandlers() {
    if (pipe2(eventPipe, O_CLOEXEC | O_NONBLOCK) != 0) eventPipe[0] = eventPipe[1] = -1;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = endOnSignal;
    for (int signalNumber : ENDING_SIGNALS) handleUnlessIgnored(signalNumber, action);
    for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber)
        handleUnlessIgnored(signalNumber, action);
    action.sa_flags = SA_RESTART;
    action.sa_handler = stopOnSignal;
    handleUnlessIgnored(SIGTSTP, action);
    action.sa_handler = noteContinued;
    sigaction(SIGCONT, &action, nullptr);
    action.sa_handler = noteResize;
    sigaction(SIGWINCH, &action, nullptr);
    atexit(restoreTerminal);
    setBeforeErrorExit(restoreTerminal);
}

static termios modeFor(KeyboardMode mode) {
    termios wanted = savedMode;
    if (mode == KeyboardMode::keys) {
        // Keys one by one, unechoed; Enter arrives as CR, Ctrl+S/Q/V/O as
        // bytes (no flow control, no quoting), all eight bits kept.
        wanted.c_lflag &= ~(ICANON | ECHO | ECHONL | IEXTEN);
        wanted.c_iflag &= ~(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
        wanted.c_cc[VMIN] = 1;
        wanted.c_cc[VTIME] = 0;
    } else {
        // A line at a time, echoed and edited by the terminal; Enter ends it.
        wanted.c_lflag |= ICANON | ECHO;
        wanted.c_iflag |= ICRNL;
        wanted.c_iflag &= ~(INLCR | IGNCR);
    }
    // Ctrl+C and Ctrl+\ interrupt; Ctrl+Z does not suspend the dialogue.
    wanted.c_lflag |= ISIG;
#ifdef VSUSP
    wanted.c_cc[VSUSP] = _POSIX_VDISABLE;
#endif
    return wanted;
}

void enterKeyboardMode(KeyboardMode mode) {
    static bool saved = false;
    if (!saved) {
        if (tcgetattr(STDIN_FILENO, &savedMode) != 0) return;
        saved = true;
        installHandlers();
    }
    const termios wanted = modeFor(mode);
    currentMode = mode;
    modeChanged = 1;
    // TCSANOW: keys typed before the question stay in the buffer.
    if (tcsetattr(STDIN_FILENO, TCSANOW, &wanted) != 0) modeChanged = 0;
}

TerminalEvents waitForTerminal(int timeoutMs) {
    pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {eventPipe[0], POLLIN, 0}};
    const nfds_t count = eventPipe[0] >= 0 ? 2 : 1;
    TerminalEvents events;
    const int ready = poll(watched, count, timeoutMs);
    if (ready == 0) events.timedOut = true;
    if (ready <= 0) return events;  // or interrupted: what the signal noted is in the pipe
    events.keyboard = watched[0].revents != 0;
    if (count == 2 && watched[1].revents != 0) {
        char noted[64];
        ssize_t n;
        while ((n = read(eventPipe[0], noted, sizeof noted)) > 0) {
            for (ssize_t i = 0; i < n; ++i) {
                if (noted[i] == 'w') events.resized = true;
                if (noted[i] == 'c') events.continued = true;
            }
        }
    }
    return events;
}

[[noreturn]] static void endOnHangup() {
    restoreTerminal();
    signal(SIGHUP, SIG_DFL);
    raise(SIGHUP);
    _exit(128 + SIGHUP);
}

long readKeyboard(unsigned char* buffer, size_t size) {
    const ssize_t n = read(STDIN_FILENO, buffer, size);
    if (n > 0) return n;
    if (n == 0 && currentMode == KeyboardMode::lines) return 0;  // Ctrl+D
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return -1;
    endOnHangup();  // end of file in key mode, or EIO: the terminal is gone
}

void writeBytes(int fd, std::string_view bytes) {
    const int error = writeAll(fd, bytes);
    if (error != 0)
        endWithStreamError(
            fd == STDOUT_FILENO ? tr("cannot write to standard output") : tr("cannot write to the terminal"), error);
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

}  // namespace palancola
