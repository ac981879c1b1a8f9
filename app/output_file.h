// Writing an output file of the run (the report, the diagrams) so that a
// failure is never taken for success, and a half-written file never stands
// under the name asked for.
#pragma once
#include <string>
#include <string_view>

namespace palancola {

// Writes text as the content of the file at path; what names the output in
// the message ("report", "diagrams"). False when it could not be written,
// which has then been said in one line on standard error.
//
// - A new file or an existing regular file is written to a temporary file
//   in the same folder, then renamed over the name; on failure the
//   temporary is removed and an existing file stays as it was. A replaced
//   file keeps its permissions, a new one gets 0666 less the umask.
// - A symbolic link to a regular file: the file it points to is replaced
//   that way, and the link stays.
// - The file that standard output or standard error goes to
//   (--report /dev/stdout > run.txt): the text follows what the run wrote.
// - Anything else that exists (a device such as /dev/full or /dev/null, a
//   pipe, a terminal, a link to nothing yet) is written in place and never
//   replaced: as root a rename would put a regular file in place of the
//   device.
bool writeOutputFile(const char* what, const std::string& path, std::string_view text);

}  // namespace palancola
