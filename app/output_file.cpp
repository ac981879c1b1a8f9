#include "app/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "io/streams.h"

namespace palancola {

// Every function below returns 0 on success, else the errno of the first
// call that failed. The writes are the streams' checked ones, which also
// turn a file size limit into EFBIG.

static int writeInPlace(const std::string& path, std::string_view text) {
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    int error = writeAll(fd, text);
    if (close(fd) != 0 && error == 0) error = errno;
    return error;
}

// The temporary is ".<name>.XXXXXX" beside the file, so that the rename
// stays within one file system.
static int replaceFile(const std::string& path, mode_t mode, std::string_view text) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string temporary = path.substr(0, nameStart) + "." + path.substr(nameStart) + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return errno;

    int error = writeAll(fd, text);
    if (error == 0 && fchmod(fd, mode) != 0) error = errno;
    // A write the file system has only taken on trust fails here, or at
    // the close, at the latest; a file system that cannot sync says EINVAL.
    if (error == 0 && fsync(fd) != 0 && errno != EINVAL) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) unlink(temporary.c_str());
    return error;
}

static bool sameFile(const struct stat& file, int fd) {
    struct stat opened;
    return fstat(fd, &opened) == 0 && opened.st_dev == file.st_dev && opened.st_ino == file.st_ino;
}

static mode_t newFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

static int writeFile(const std::string& path, std::string_view text) {
    struct stat target;
    if (stat(path.c_str(), &target) != 0) {
        if (errno != ENOENT) return errno;
        struct stat link;
        if (lstat(path.c_str(), &link) == 0) return writeInPlace(path, text);
        return replaceFile(path, newFileMode(), text);
    }
    if (!S_ISREG(target.st_mode) || sameFile(target, STDOUT_FILENO) || sameFile(target, STDERR_FILENO))
        return writeInPlace(path, text);

    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return errno;
    const std::string file = resolved;
    std::free(resolved);
    return replaceFile(file, target.st_mode & 07777, text);
}

bool writeOutputFile(const char* what, const std::string& path, std::string_view text) {
    const int error = writeFile(path, text);
    if (error == 0) return true;
    std::fprintf(stderr, "palancola: cannot write the %s to '%s': %s\n", what, path.c_str(), std::strerror(error));
    return false;
}

}  // namespace palancola
