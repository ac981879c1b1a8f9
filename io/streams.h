// Bytes in and out of the standard streams, whatever they are: a terminal,
// a file, a pipe, blocking or not. A descriptor that cannot take or give
// bytes yet is waited for, never given up on and never spun on; a failure
// is an errno for the caller. And what the program says on standard error
// when a stream lets it down.
#pragma once
#include <sys/types.h>
#include <cstddef>
#include <string>
#include <string_view>

namespace palancola {

// A standard stream that was closed (palancola >&-, <&-) gets an end of a
// pipe of its own in its place, the wrong end: it stays unusable, and every
// use fails with EBADF as a closed one would, but no file the program opens
// can take its number and receive what was meant for that stream. That pipe
// is no other file, so that a path that names it (/dev/stderr with standard
// error closed) is told from one that names a file of its own.
void keepStandardStreamsOpen();

// Writes all of bytes to fd. 0 when all was written, else the errno of the
// failure; a write that takes nothing counts as ENOSPC.
int writeAll(int fd, std::string_view bytes);

// Reads what fd has, at most size bytes, waiting for it when fd is
// non-blocking. The count, 0 at the end of the stream, -1 with errno set.
ssize_t readSome(int fd, unsigned char* buffer, std::size_t size);

// A file name as a message shows it: in single quotes, a quote in it as \'
// and a control character (a line feed, say) as $'\n', the way GNU tools
// quote names, so that the message stays one line and the name can be
// pasted into a shell. Bytes that are no UTF-8, and the C1 codes, are
// written as escapes too.
std::string quotedName(std::string_view name);

// A text from a file or an argument inside a message (a soil's name, the
// path of a case file before its line and column): as it is when every
// character of it shows as itself, else quoted as quotedName quotes it, so
// that no control character reaches the terminal and the message stays one
// line.
std::string messageText(std::string_view text);

// "palancola: <text>" on standard error, in one write: the one voice in
// which the program tells of anything. A line that standard error cannot
// take is lost: there is nowhere else to say it.
void say(std::string_view text);

// "palancola: warning: <text>" on standard error. Neither the transcript
// nor the exit status changes.
void warn(std::string_view text);

// What must be undone before the program ends on a stream error, so that
// its message reads as a line (the terminal's saved mode, say); one action,
// set by whoever changed that state.
void setBeforeErrorExit(void (*action)());

// Output lost or input unreadable: the action above runs, then
// "palancola: <what>: <the reason of error>" goes to standard error, and the
// program ends with status 1.
[[noreturn]] void endWithStreamError(std::string_view what, int error);

}  // namespace palancola
