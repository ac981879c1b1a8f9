// Writing an output file of the run (the report, the diagrams, a study's
// rows) as a careful editor writes a file: the whole content is made first,
// then put in place, so that a failure is never taken for success, a
// half-written file never stands under the name asked for, and nothing is
// replaced that the user could not have replaced with the shell's >.
#pragma once
#include <sys/types.h>
#include <string>
#include <string_view>

namespace palancola {

// Writes text as the content of the file at path; what names the output in
// the message ("report", "diagrams"). False when it could not be written,
// which has then been said in one line on standard error.
//
// - A symbolic link, the last component of the path or any folder before
//   it, is followed only when it belongs to the user or to the owner of the
//   folder it is in (the kernel's rule for protected links, whatever the
//   kernel's own setting); any other is refused. A link of /proc
//   (/dev/stdout, /dev/fd/3) leads to an open descriptor's file, which is
//   written in place, appended to.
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

// An output file that grows as the work goes on (a study's rows), written
// as writeOutputFile writes one: the text goes to a temporary beside the
// file, which takes the file's name only at keep(), once the work has
// ended whole; until then, and when keep() is never called, the file
// stands as it was. Where writeOutputFile would rewrite the file in place,
// the text grows in a temporary of no name, which keep() copies into it; a
// device, a pipe, a descriptor's file and the file of standard output or
// error take the text as it comes.
class GrowingOutputFile {
public:
    GrowingOutputFile(const char* what, std::string path);
    GrowingOutputFile(const GrowingOutputFile&) = delete;
    GrowingOutputFile& operator=(const GrowingOutputFile&) = delete;
    ~GrowingOutputFile();  // drops the text unless it was kept

    // Makes the temporary; false when the file may not be written or no
    // temporary can be made, which has then been said.
    bool open();
    // Where the text goes, once open.
    int fd() const { return fd_; }
    // Puts the text in the file's place, every signal that ends the
    // program held back meanwhile; false when it could not, which has then
    // been said.
    bool keep();
    // Removes the temporary, leaving the file as it was: for a program
    // about to end, from any thread.
    void drop();

private:
    int placeText();
    bool fail(const std::string& why);

    const char* what_;
    std::string path_;
    int fd_ = -1;
    int folder_ = -1;  // the file's folder; -1 for a file written as the text comes
    std::string name_;
    std::string temporaryName_;  // the temporary beside the file, until it is kept or dropped
    mode_t mode_ = 0;            // the permissions the file gets
    bool rewritten_ = false;     // the file is rewritten in place at keep()
};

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

// Whether standard output goes to the file the path leads to (a device
// aside): an input of the run there would take its output.
bool sameAsStandardOutput(const std::string& path);

}  // namespace palancola
