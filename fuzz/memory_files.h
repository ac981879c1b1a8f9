// Files in memory for the fuzzers that run code over real descriptors: the
// bytes of an input as a file the code opens by its name, and what the
// code writes to a standard stream during one call, kept in a file put in
// that stream's place. The sanitizers report on standard error as it was
// when the fuzzer started (keepSanitizerReports), so that a fault met
// while standard error is kept is seen all the same.
#pragma once
#include <sanitizer/common_interface_defs.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace palancola {

inline void keepSanitizerReports() {
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(dup(STDERR_FILENO))));
}

// A file in memory holding the bytes, its offset at the start.
class MemoryFile {
public:
    explicit MemoryFile(std::string_view bytes) : fd_(memfd_create("fuzz", 0)) {
        if (fd_ < 0 || write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            lseek(fd_, 0, SEEK_SET) != 0)
            std::abort();
    }
    ~MemoryFile() { close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    int fd() const { return fd_; }
    // A name that opens the file.
    std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }
    // Everything the file holds.
    std::string text() const {
        std::string bytes;
        char buffer[4096];
        ssize_t n;
        for (off_t at = 0; (n = pread(fd_, buffer, sizeof buffer, at)) > 0; at += n) bytes.append(buffer, n);
        return bytes;
    }

private:
    int fd_;
};

// What is written to the stream from construction until text() is taken,
// and the stream given back its own file then.
class KeptStream {
public:
    explicit KeptStream(int stream) : stream_(stream), saved_(dup(stream)), file_("") {
        if (saved_ < 0 || dup2(file_.fd(), stream_) < 0) std::abort();
    }
    ~KeptStream() { restore(); }
    KeptStream(const KeptStream&) = delete;
    KeptStream& operator=(const KeptStream&) = delete;

    std::string text() {
        restore();
        return file_.text();
    }

private:
    void restore() {
        if (saved_ < 0) return;
        dup2(saved_, stream_);
        close(saved_);
        saved_ = -1;
    }

    int stream_;
    int saved_;
    MemoryFile file_;
};

}  // namespace palancola
