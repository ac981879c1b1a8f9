// Writing an output file of the run (the report, the diagrams) as a careful
// editor writes a file: the whole content is made first, then put in place,
// so that a failure is never taken for success, a half-written file never
// stands under the name asked for, and nothing is replaced that the user
// could not have replaced with the shell's >.
#pragma once
#include <string>
#include <string_view>

namespace palancola {

// Writes text as the content of the file at path; what names the output in
// the message ("report", "diagrams"). False when it could not be written,
// which has then been said in one line on standard error.
//
// - A symbolic link is followed only when it belongs to the user or to the
//   owner of the folder it is in (the kernel's rule for protected links);
//   any other is refused. A link of /proc (/dev/stdout, /dev/fd/3) leads to
//   an open descriptor's file, which is written in place, appended to.
// - A new file (a name that does not exist, or a link to one) is written to
//   a temporary file beside it, ".<name>.XXXXXX" (the name cut short where
//   that would be too long), then renamed to the name, and the folder is
//   synced. It gets 0666 less the umask.
// - An existing regular file that the user could not open for writing is
//   refused, as the shell's > refuses it; so is one with the set-user-ID,
//   set-group-ID or sticky bit. Any other is replaced the same way, keeping
//   its permissions; but where a new file in its place would have another
//   owner or group, or would leave its other hard links with the old text,
//   or where the folder takes no new file, the file itself is rewritten
//   once the room for the text is reserved, and if a write fails all the
//   same, the old content is put back.
// - The file that standard output or standard error goes to
//   (--report /dev/stdout > run.txt): the text follows what the run wrote.
// - Anything else that exists (a device such as /dev/full or /dev/null, a
//   pipe, a terminal) is written in place and never replaced: as root a
//   rename would put a regular file in place of the device.
// - Every signal that ends the program is held back while a regular file is
//   written: it acts once the file is in place or the temporary removed.
bool writeOutputFile(const char* what, const std::string& path, std::string_view text);

// Writes text as a new file at path, which nothing may hold yet (no file,
// no folder, no link, even one that leads nowhere): a name that is taken
// is refused, in one line on standard error, as is any other failure, and
// it returns false. Never a half file under the name, nor one replaced.
bool writeNewFile(const char* what, const std::string& path, std::string_view text);

// For the command line, before any work: whether two paths lead to one file
// (a device such as /dev/null or a terminal, which takes one text after the
// other, aside), whether it exists yet or not.
bool sameOutputFile(const std::string& first, const std::string& second);

// The standard stream whose file the path leads to, where an output would
// do harm: standard input when it is not a device (its file would be
// replaced), standard output or error when closed; nullptr for none.
const char* standardStreamTakenBy(const std::string& path);

}  // namespace palancola
