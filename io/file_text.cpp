/*
 * Reads a file block by block until its end, a failure or a text past the limit; after a failure
 * the blocks already read stay in text.
 */
#include "io/file_text.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

#include "io/streams.h"

namespace palancola {

FileText readFileText(const std::string& path, std::size_t maxBytes) {
    FileText file;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        file.error = errno;
        return file;
    }
    // At exactly maxBytes one more read tells the end from a longer file, so text can exceed the
    // limit by up to 65536 bytes.
    for (unsigned char buffer[65536]; file.text.size() <= maxBytes;) {
        const ssize_t n = readSome(fd, buffer, sizeof buffer);
        if (n < 0) file.error = errno;
        if (n <= 0) break;
        file.text.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
    }
    close(fd);
    file.tooLong = file.error == 0 && file.text.size() > maxBytes;
    return file;
}

}  // namespace palancola
