// The terminal itself: whether a standard stream is one and whether it
// takes escape sequences, its size, the keyboard's mode for the whole run
// and its restoration on every way out, the bytes that come from the
// keyboard, and the signals that tell of a resize or a stop.
//
// Every escape sequence the program writes (terminal/screen_model.cpp):
//   ESC [ r ; c H   cursor to row r, column c     ESC [ H     cursor to the top-left cell
//   ESC [ n G       cursor to column n            ESC [ n A   cursor up n rows
//   ESC [ n B       cursor down n rows            ESC [ 2 K   blank the cursor's row
//   ESC [ J         blank to the end of the window
//   ESC [ ? 25 l    hide the cursor               ESC [ ? 25 h   show it
// and besides them BEL (the warning tone) and CR LF (column 1 of the next
// row, scrolling at the bottom row). None at all on a terminal that cannot
// take them (TERM unset or "dumb", or a size that cannot be read): there
// the output is plain lines and the terminal edits the lines itself.
//
// Every escape sequence decoded from the keyboard (terminal/keys.cpp):
//   ESC [ A  ESC [ B  ESC [ C  ESC [ D  ESC O A  ESC O B  ESC O C  ESC O D   Up Down Right Left
//   ESC [ H  ESC O H  ESC [ 1 ~  ESC [ 7 ~                                  Home
//   ESC [ F  ESC O F  ESC [ 4 ~  ESC [ 8 ~                                  End
//   ESC [ 3 ~                                                               Delete
//   ESC [ 1 ; 2 A and the like (Shift and the key)                          the same key
//   ESC [ n $  ESC [ n ^  ESC [ n @ (rxvt: Shift, Ctrl, both and key n)     the key of ESC [ n ~
//   ESC [ a  ESC [ b  ESC [ c  ESC [ d (rxvt: Shift and a cursor key)       Up Down Right Left
//   ESC O M                                                                 keypad Enter
//   ESC O j  ESC O k  ESC O l  ESC O m  ESC O n  ESC O o                    keypad * + , - . /
//   ESC O p .. ESC O y                                                      keypad 0 .. 9
//   ESC and nothing more within ESCAPE_WAIT_MS                              Esc
//   ESC [ or ESC O and nothing more within SEQUENCE_WAIT_MS                 Esc, then [ or O
//   ESC and a byte that does not go on with a sequence (ESC 5)              Esc, then that key
// Any other sequence (function keys, Insert, Page Up and Down, keys with
// Ctrl or Alt) is read to its end and ignored. In application keypad mode
// rxvt-unicode sends the digit forms for the keypad's navigation keys too
// (ESC O w for Home, ESC O q for End, ...): they are taken as the digits.
#pragma once
#include <cstddef>
#include <string_view>

namespace palancola {

struct TerminalSize {
    int width;
    int height;
};

bool isTerminal(int fd);

// The terminal that shows the editing when standard output goes elsewhere
// (a file or a pipe) while standard input is a terminal: the controlling
// terminal, else standard input's own; -1 if there is none.
int openEchoTerminal();

// Columns and rows of the terminal on fd; false when it cannot tell.
bool readTerminalSize(int fd, TerminalSize& size);
// Whether the terminal on fd takes the escape sequences above: TERM names
// a terminal other than "dumb", and its size can be read.
bool takesEscapeSequences(int fd);

// How the keyboard is read at a question: key by key, unechoed, for the
// program's own line editor; or a line at a time with the terminal's own
// editing and echo, on a terminal that takes no escape sequences.
enum class KeyboardMode { keys, lines };
// Sets the mode, keeping Ctrl+C and Ctrl+\ as interrupts and Ctrl+Z
// disabled, without dropping keys typed ahead. The first call saves the old
// mode and sees to it that it comes back on every way out: normal exit,
// and every signal that ends the program (which then ends by that signal);
// on a stop the old mode comes back before the program stops.
void enterKeyboardMode(KeyboardMode mode);
// Gives the terminal its saved mode back; safe to call twice and from a
// signal handler.
void restoreTerminal();

// What woke the program while it waited for the keyboard.
struct TerminalEvents {
    bool keyboard = false;   // bytes to read (or the terminal has gone)
    bool resized = false;    // the window changed size (SIGWINCH)
    bool continued = false;  // the program was stopped and continued: the mode must be set again
    bool timedOut = false;
};
constexpr int WAIT_FOREVER = -1;
// Blocks until one of the events, or timeoutMs (WAIT_FOREVER: no limit).
TerminalEvents waitForTerminal(int timeoutMs);

// Reads at most size bytes of what the keyboard has: keys, or in the line
// mode the line the terminal's editing gives (with its line feed; without
// one after Ctrl+D, which gives 0 bytes at the start of a line). -1 when
// there was nothing after all. When the terminal has gone away the mode is
// restored and the program ends as on SIGHUP.
long readKeyboard(unsigned char* buffer, size_t size);

// Writes all of bytes to fd, standard output or the terminal of the
// editing, in one write(2) unless the system cuts it short. Bytes that fd
// cannot take end the program: a line on standard error, status 1.
void writeBytes(int fd, std::string_view bytes);

// When fd is a pipe, waits (at most a fifth of a second) until its reader
// has taken all that was written, so that a reader that copies it to the
// terminal (tee) has done so before the next prompt shows there.
void waitForPipeReader(int fd);

}  // namespace palancola
