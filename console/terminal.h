// The terminal itself: whether a standard stream is one, its size, the
// unechoed single-key mode for the whole run and its restoration, and the
// bytes that come from the keyboard and go to the screen.
#pragma once
#include <cstddef>
#include <string_view>

struct TerminalSize {
    int width;
    int height;
};

bool isTerminal(int fd);

// The terminal that shows the editing when standard output goes elsewhere
// (a file or a pipe) while standard input is a terminal: the controlling
// terminal, else standard input's own; -1 if there is none.
int openEchoTerminal();

// Columns and rows of the terminal on fd; 80 x 25 when it cannot tell.
TerminalSize terminalSize(int fd);

// Switches the keyboard to unechoed single-key input the first time it is
// called, saves the old mode, and sees to it that the old mode comes back
// on every way out: normal exit, Ctrl+C, Ctrl+\, SIGTERM, SIGHUP.
void enableRawMode();
// Gives the terminal its saved mode back; safe to call twice and from a
// signal handler.
void restoreTerminal();

// Waits up to timeoutMs for keyboard bytes and reads those that are there
// into buffer; 0 when none came. When the terminal has gone away the mode is
// restored and the program ends as on SIGHUP.
size_t readKeyboard(unsigned char* buffer, size_t size, int timeoutMs);

// Writes all of bytes to fd, standard output or the terminal of the
// editing, in one write(2) unless the system cuts it short. Bytes that fd
// cannot take end the program: a line on standard error, status 1.
void writeBytes(int fd, std::string_view bytes);

// When fd is a pipe, waits (at most a fifth of a second) until its reader
// has taken all that was written, so that a reader that copies it to the
// terminal (tee) has done so before the next prompt shows there.
void waitForPipeReader(int fd);
