#include "io/output_file.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "io/ending_signals.h"
#include "io/messages.h"
#include "io/streams.h"

namespace palancola {

namespace {

// The file a path leads to, through its symbolic links.
struct Target {
    std::string path;                // the file itself: no link
    bool exists = false;             // else a new file is to be made there
    bool throughDescriptor = false;  // reached by a link of /proc to an open descriptor
    struct stat status {};
    int error = 0;                  // the errno of a path that leads nowhere
    const char* refusal = nullptr;  // why the path is not followed
};

}  // namespace

static constexpr int MAX_LINKS = 40;  // as many as the kernel follows

static std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

static std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

static bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

static bool isFileOf(const struct stat& file, int fd) {
    struct stat opened;
    return fstat(fd, &opened) == 0 && sameFile(opened, file);
}

static std::string inFolder(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The names of a path's components onto a stack, the first on top; empty
// ones and "." left out.
static void pushComponents(std::string_view path, std::vector<std::string>& stack) {
    std::vector<std::string> names;
    for (std::size_t start = 0; start < path.size();) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        const std::string_view name = path.substr(start, slash - start);
        if (!name.empty() && name != ".") names.emplace_back(name);
        start = slash + 1;
    }
    stack.insert(stack.end(), names.rbegin(), names.rend());
}

// The path walked one component at a time from the root or the working
// folder, so that a symbolic link anywhere in it, not only its last
// component, is held to the rule of protected links whatever the kernel's
// own setting (fs.protected_symlinks): a link is followed only when it
// belongs to the user or to the owner of the folder it is in. Each folder
// reached is then a path without links, so ".." is its parent on the disk,
// as the kernel takes it. (A link of /proc on the way, /proc/self, is
// followed by its text; as the last component, see throughDescriptor.)
static Target resolve(const std::string& path) {
    Target target;
    target.path = path;
    if (path.empty()) return target;
    const bool folderOnly = path.back() == '/';  // "name/": the last component is a folder
    std::string folder = path.front() == '/' ? "/" : ".";
    std::vector<std::string> rest;  // the components still to walk, the next on top
    pushComponents(path, rest);
    for (int links = 0; !rest.empty();) {
        const std::string name = std::move(rest.back());
        rest.pop_back();
        const bool last = rest.empty();
        if (name == "..") {
            folder = inFolder(folder, name);
            continue;
        }
        target.path = inFolder(folder, name);
        struct stat link;
        if (lstat(target.path.c_str(), &link) != 0) {
            if (errno != ENOENT || !last) target.error = errno;
            if (folderOnly) target.path += '/';
            return target;
        }
        if (!S_ISLNK(link.st_mode)) {
            if (!last && !S_ISDIR(link.st_mode)) {
                target.error = ENOTDIR;
                return target;
            }
            if (!last) {
                folder = target.path;
                continue;
            }
            if (folderOnly && !S_ISDIR(link.st_mode)) {
                target.error = ENOTDIR;
                return target;
            }
            target.exists = true;
            target.status = link;
            return target;
        }
        if (++links > MAX_LINKS) {
            target.error = ELOOP;
            return target;
        }
        struct stat folderStatus;
        if (stat(folder.c_str(), &folderStatus) != 0) {
            target.error = errno;
            return target;
        }
        // A link planted by someone else in a folder they may write to
        // (/tmp) could lead to any file or folder of the user.
        if (link.st_uid != geteuid() && link.st_uid != folderStatus.st_uid) {
            target.refusal = tr("not following a symbolic link of another owner");
            return target;
        }
        struct statfs system;
        if (last && statfs(folder.c_str(), &system) == 0 && system.f_type == PROC_SUPER_MAGIC) {
            // Its text (pipe:[123], a deleted file) is no path: the kernel
            // follows it.
            target.throughDescriptor = true;
            target.exists = stat(target.path.c_str(), &target.status) == 0;
            if (!target.exists) target.error = errno;
            return target;
        }
        std::string text(PATH_MAX, '\0');
        const ssize_t length = readlink(target.path.c_str(), text.data(), text.size());
        if (length <= 0 || static_cast<std::size_t>(length) == text.size()) {
            target.error = length < 0 ? errno : length == 0 ? ENOENT : ENAMETOOLONG;
            return target;
        }
        text.resize(static_cast<std::size_t>(length));
        if (text.front() == '/') folder = "/";
        pushComponents(text, rest);
    }
    // A path of no component but the root, "." and "..": a folder.
    target.path = folder;
    target.exists = stat(folder.c_str(), &target.status) == 0;
    if (!target.exists) target.error = errno;
    return target;
}

static mode_t newFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Every function below returns 0 on success, else the errno of the first
// call that failed. The writes are the streams' checked ones, which also
// turn a file size limit into EFBIG.

static int appendInPlace(const std::string& path, std::string_view text) {
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = writeAll(fd, text);
    if (close(fd) != 0 && error == 0) error = errno;
    return error;
}

// The text from the start of fd, which then ends there. A write the file
// system has only taken on trust fails at the sync, or at the close at the
// latest; a file system that cannot sync says EINVAL.
static int writeWhole(int fd, std::string_view text) {
    if (lseek(fd, 0, SEEK_SET) != 0) return errno;
    int error = writeAll(fd, text);
    if (error == 0 && ftruncate(fd, static_cast<off_t>(text.size())) != 0) error = errno;
    if (error == 0 && fsync(fd) != 0 && errno != EINVAL) error = errno;
    return error;
}

// Room for size bytes in fd before a byte of it changes: past the file
// size limit the write would fail, so that is EFBIG at once; then the
// blocks are allocated, without changing the size, where the file system
// can, so that a full disk fails here.
static int reserve(int fd, std::size_t size) {
    rlimit limit;
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && size > limit.rlim_cur) return EFBIG;
    if (size > 0 && fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) != 0 && errno != EOPNOTSUPP)
        return errno;
    return 0;
}

// The whole of a regular file, or false when it cannot be read.
static bool readWhole(int fd, std::size_t size, std::string& content) {
    content.resize(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = pread(fd, content.data() + done, size - done, static_cast<off_t>(done));
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The most of an old file kept to be put back: an output is far smaller,
// and a file named by mistake should not fill the memory.
static constexpr std::size_t MAX_KEPT_BYTES = std::size_t(64) << 20;

// The file itself rewritten with text; if the write fails after all, its
// old content is put back (when the file could be read, and is not larger
// than MAX_KEPT_BYTES).
static int rewriteInPlace(int folder, const std::string& name, std::string_view text) {
    // Not through a link that has taken the name meanwhile, and never
    // waiting for a reader of a pipe.
    const int flags = O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    int fd = openat(folder, name.c_str(), O_RDWR | flags);
    bool readable = fd >= 0;
    if (!readable && errno == EACCES) fd = openat(folder, name.c_str(), O_WRONLY | flags);
    if (fd < 0) return errno;
    struct stat opened;
    int error = fstat(fd, &opened) != 0 ? errno : S_ISREG(opened.st_mode) ? 0 : EINVAL;
    std::string old;
    if (error == 0) {
        const auto size = static_cast<std::size_t>(opened.st_size);
        readable = readable && size <= MAX_KEPT_BYTES && readWhole(fd, size, old);
        error = reserve(fd, text.size());
        // Blocks reserved past the end before the room ran out are given
        // back.
        if (error != 0 && ftruncate(fd, opened.st_size) != 0) {
            // They stay taken: the file itself is as it was all the same.
        }
    }
    if (error == 0) {
        error = writeWhole(fd, text);
        if (error != 0 && readable && ftruncate(fd, static_cast<off_t>(old.size())) == 0) writeWhole(fd, old);
    }
    if (close(fd) != 0 && error == 0) error = errno;
    return error;
}

// A temporary file beside name in folder, its name in temporary.
static int openTemporary(int folder, const std::string& name, std::string& temporary) {
    static const char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const long longest = fpathconf(folder, _PC_NAME_MAX);
    const std::size_t room = static_cast<std::size_t>(longest > 8 ? longest : NAME_MAX) - 8;  // "." and ".XXXXXX"
    const std::string stem = "." + name.substr(0, room) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[6];
        if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return -1;
        temporary = stem;
        for (const unsigned char r : random) temporary += LETTERS[r % (sizeof LETTERS - 1)];
        const int fd = openat(folder, temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

namespace {

// Where the text of a new or a regular file is made before it takes the
// file's name: a temporary beside it, or none where the file itself is to
// be rewritten in place.
struct Placement {
    int folder = -1;
    std::string name;  // the file's name in the folder
    int temporary = -1;
    std::string temporaryName;
    mode_t mode = 0;  // the permissions the file gets
};

}  // namespace

// The placement of target; 0, or the errno of the first call that failed,
// when the folder is closed again. A rename would not do where a new file
// in the file's place would have another owner or group, or would leave
// its other hard links with the old text, or where the folder takes no new
// file.
static int place(const Target& target, Placement& placement) {
    placement.name = nameOf(target.path);
    if (placement.name.empty()) return EISDIR;
    const std::string folderPath = folderOf(target.path);
    placement.folder = open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that may be written and not listed can still take the file,
    // though not be synced.
    if (placement.folder < 0 && errno == EACCES)
        placement.folder = open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (placement.folder < 0) return errno;

    const int fd = openTemporary(placement.folder, placement.name, placement.temporaryName);
    const int error = fd < 0 ? errno : 0;
    bool inPlace = target.exists && (error == EACCES || error == EPERM);
    struct stat made;
    if (fd >= 0 && target.exists) {
        inPlace = fstat(fd, &made) != 0 || made.st_uid != target.status.st_uid || made.st_gid != target.status.st_gid ||
                  target.status.st_nlink > 1;
    }
    if (inPlace) {
        if (fd >= 0) {
            close(fd);
            unlinkat(placement.folder, placement.temporaryName.c_str(), 0);
        }
        return 0;
    }
    if (fd < 0) {
        close(placement.folder);
        placement.folder = -1;
        return error;
    }
    placement.temporary = fd;
    placement.mode = target.exists ? target.status.st_mode & 0777 : newFileMode();
    return 0;
}

// The temporary, its text whole and synced, takes the file's name, and the
// folder is synced; the temporary is gone either way.
static int putInPlace(Placement& placement) {
    int error = fchmod(placement.temporary, placement.mode) != 0 ? errno : 0;
    if (close(placement.temporary) != 0 && error == 0) error = errno;
    placement.temporary = -1;
    const char* temporary = placement.temporaryName.c_str();
    if (error == 0 && renameat(placement.folder, temporary, placement.folder, placement.name.c_str()) != 0)
        error = errno;
    if (error != 0) unlinkat(placement.folder, temporary, 0);
    // The new name lasts only once the folder is on the disk too.
    if (error == 0 && fsync(placement.folder) != 0 && errno != EINVAL && errno != EBADF) error = errno;
    return error;
}

// A new or a regular file put in place by a rename, or rewritten where a
// rename would not do.
static int replaceFile(const Target& target, std::string_view text) {
    const EndingSignalsHeld held;
    Placement placement;
    int error = place(target, placement);
    if (error != 0) return error;
    if (placement.temporary < 0) {
        error = rewriteInPlace(placement.folder, placement.name, text);
    } else {
        error = writeWhole(placement.temporary, text);
        if (error == 0) {
            error = putInPlace(placement);
        } else {
            close(placement.temporary);
            unlinkat(placement.folder, placement.temporaryName.c_str(), 0);
        }
    }
    close(placement.folder);
    return error;
}

// Why the file that target is may not be written, as the shell's > would
// not write it; nullptr when it may. A device, a pipe, a descriptor's file
// and the file of standard output or error are written in place
// (appended to); inPlace tells them.
static const char* refusalOf(const Target& target, bool& inPlace) {
    if (target.refusal != nullptr) return target.refusal;
    if (target.error != 0) return std::strerror(target.error);
    inPlace = target.exists && (target.throughDescriptor || !S_ISREG(target.status.st_mode) ||
                                isFileOf(target.status, STDOUT_FILENO) || isFileOf(target.status, STDERR_FILENO));
    if (target.exists && !inPlace) {
        if (faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) return std::strerror(errno);
        if ((target.status.st_mode & 07000) != 0)
            return tr("a set-user-ID, set-group-ID or sticky file is not replaced");
    }
    return nullptr;
}

static std::string writeFile(const std::string& path, std::string_view text) {
    const Target target = resolve(path);
    bool inPlace = false;
    if (const char* refusal = refusalOf(target, inPlace)) return refusal;
    if (inPlace) {
        const int error = appendInPlace(target.path, text);
        return error == 0 ? "" : std::strerror(error);
    }
    const int error = replaceFile(target, text);
    return error == 0 ? "" : std::strerror(error);
}

bool writeOutputFile(const char* what, const std::string& path, std::string_view text) {
    const std::string failure = writeFile(path, text);
    if (failure.empty()) return true;
    say(placed(tr("cannot write the %s to %s: %s"), {what, quotedName(path), failure}));
    return false;
}

GrowingOutputFile::GrowingOutputFile(const char* what, std::string path) : what_(what), path_(std::move(path)) {}

GrowingOutputFile::~GrowingOutputFile() {
    drop();
    if (fd_ >= 0) close(fd_);
    if (folder_ >= 0) close(folder_);
}

bool GrowingOutputFile::fail(const std::string& why) {
    say(placed(tr("cannot write the %s to %s: %s"), {what_, quotedName(path_), why}));
    return false;
}

// A file of no name, in folder or else among the temporary files, for a
// text that is copied into its place once it is whole.
static int unnamedFile(int folder) {
    const int fd = openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    const char* temporaries = std::getenv("TMPDIR");
    return open(temporaries != nullptr && *temporaries != '\0' ? temporaries : "/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC,
                0600);
}

bool GrowingOutputFile::open() {
    const Target target = resolve(path_);
    bool inPlace = false;
    if (const char* refusal = refusalOf(target, inPlace)) return fail(refusal);
    if (inPlace) {
        fd_ = ::open(target.path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
        return fd_ >= 0 || fail(std::strerror(errno));
    }
    Placement placement;
    if (const int error = place(target, placement)) return fail(std::strerror(error));
    folder_ = placement.folder;
    name_ = placement.name;
    if (placement.temporary >= 0) {
        fd_ = placement.temporary;
        temporaryName_ = placement.temporaryName;
        mode_ = placement.mode;
        return true;
    }
    rewritten_ = true;
    fd_ = unnamedFile(folder_);
    return fd_ >= 0 || fail(std::strerror(errno));
}

// The text grown in fd, rewritten into the file itself; 0 or errno.
static int copyInPlace(int fd, int folder, const std::string& name) {
    struct stat grown;
    if (fstat(fd, &grown) != 0) return errno;
    const auto size = static_cast<std::size_t>(grown.st_size);
    if (size == 0) return rewriteInPlace(folder, name, "");
    void* text = mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (text == MAP_FAILED) return errno;
    const int error = rewriteInPlace(folder, name, std::string_view(static_cast<const char*>(text), size));
    munmap(text, size);
    return error;
}

// The text put in the file's place; 0 or errno.
int GrowingOutputFile::placeText() {
    const EndingSignalsHeld held;
    int error = 0;
    if (folder_ < 0) {
        // A device, a pipe or a descriptor's file, written as it came.
        if (close(fd_) != 0) error = errno;
    } else if (rewritten_) {
        error = copyInPlace(fd_, folder_, name_);
        close(fd_);
    } else {
        // A write the file system has only taken on trust fails at the
        // sync; a file system that cannot sync says EINVAL.
        if (fsync(fd_) != 0 && errno != EINVAL) error = errno;
        Placement placement;
        placement.folder = folder_;
        placement.name = name_;
        placement.temporary = fd_;
        placement.temporaryName = temporaryName_;
        placement.mode = mode_;
        if (error == 0) {
            error = putInPlace(placement);
        } else {
            close(fd_);
            unlinkat(folder_, temporaryName_.c_str(), 0);
        }
    }
    fd_ = -1;
    temporaryName_.clear();
    return error;
}

bool GrowingOutputFile::keep() {
    const int error = placeText();
    return error == 0 || fail(std::strerror(error));
}

void GrowingOutputFile::drop() {
    if (!temporaryName_.empty()) unlinkat(folder_, temporaryName_.c_str(), 0);
    temporaryName_.clear();
}

// A new file under a name that nothing holds: the text whole in a
// temporary file beside it, then a second name for that file, which the
// system gives only where the name is free. A file system without hard
// links takes the file made under its name alone, and removed again if
// the text cannot be written whole.
static int makeNewFile(int folder, const std::string& name, std::string_view text) {
    std::string temporary;
    const int fd = openTemporary(folder, name, temporary);
    if (fd < 0) return errno;
    int error = fchmod(fd, newFileMode()) != 0 ? errno : 0;
    if (error == 0) error = writeWhole(fd, text);
    if (close(fd) != 0 && error == 0) error = errno;
    int linkError = 0;
    if (error == 0 && linkat(folder, temporary.c_str(), folder, name.c_str(), 0) != 0) linkError = errno;
    unlinkat(folder, temporary.c_str(), 0);
    if (error != 0) return error;
    if (linkError != EPERM && linkError != EOPNOTSUPP) return linkError;
    const int alone = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (alone < 0) return errno;
    error = writeWhole(alone, text);
    if (close(alone) != 0 && error == 0) error = errno;
    if (error != 0) unlinkat(folder, name.c_str(), 0);
    return error;
}

bool writeNewFile(const char* what, const std::string& path, std::string_view text) {
    struct stat taken;
    int error = lstat(path.c_str(), &taken) == 0 ? EEXIST : 0;
    const std::string name = nameOf(path);
    if (error == 0 && name.empty()) error = EISDIR;
    const int folder = error != 0 ? -1 : open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (error == 0 && folder < 0) error = errno;
    if (folder >= 0) {
        const EndingSignalsHeld held;
        error = makeNewFile(folder, name, text);
        if (error == 0 && fsync(folder) != 0 && errno != EINVAL) error = errno;
        close(folder);
    }
    if (error == 0) return true;
    say(placed(
        tr("cannot write the %s to %s: %s"),
        {what, quotedName(path), error == EEXIST ? tr("it exists, and is not replaced") : std::strerror(error)}));
    return false;
}

bool sameOutputFile(const std::string& first, const std::string& second) {
    const Target a = resolve(first);
    const Target b = resolve(second);
    if (a.exists != b.exists) return false;
    if (a.exists) return sameFile(a.status, b.status) && !S_ISCHR(a.status.st_mode);
    if (first == second || a.path == b.path) return true;
    struct stat folderA, folderB;
    return nameOf(a.path) == nameOf(b.path) && stat(folderOf(a.path).c_str(), &folderA) == 0 &&
           stat(folderOf(b.path).c_str(), &folderB) == 0 && sameFile(folderA, folderB);
}

const char* standardStreamTakenBy(const std::string& path) {
    const Target target = resolve(path);
    if (!target.exists) return nullptr;
    struct stat input;
    if (fstat(STDIN_FILENO, &input) == 0 && sameFile(input, target.status) && !S_ISCHR(input.st_mode))
        return tr("standard input");
    // A closed stream holds the reading end of a pipe of its own.
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        if (isFileOf(target.status, fd) && (fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY)
            return fd == STDOUT_FILENO ? tr("standard output, which is closed") : tr("standard error, which is closed");
    }
    return nullptr;
}

bool sameAsStandardOutput(const std::string& path) {
    const Target target = resolve(path);
    return target.exists && !S_ISCHR(target.status.st_mode) && isFileOf(target.status, STDOUT_FILENO);
}

}  // namespace palancola
