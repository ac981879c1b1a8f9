/*
 * Keeps one line on standard error up to date from a thread of its own, while the threads that
 * analyse cases only add to two atomic counters. The mutex guards the line, its recorded length
 * and the stop flag, so messages and redraws never mix. draw and erase expect it to be held,
 * except in the destructor, which erases after the drawing thread has been joined.
 */
#include "batch/progress.h"

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <system_error>

#include "io/streams.h"

namespace palancola {

bool progressWanted(int rowsFd) {
    if (!isatty(STDERR_FILENO)) return false;
    if (!isatty(rowsFd)) return true;
    struct stat out, err;
    if (fstat(rowsFd, &out) != 0 || fstat(STDERR_FILENO, &err) != 0) return false;
    // Both are terminals here, and equal device numbers mean the same one.
    return out.st_rdev != err.st_rdev;
}

using Clock = std::chrono::steady_clock;
constexpr auto FIRST_SHOWN_AFTER = std::chrono::seconds(1);
constexpr auto REDRAWN_EVERY = std::chrono::milliseconds(250);

Progress::Progress(bool shown, unsigned long long inputBytes) : inputBytes_(inputBytes), start_(Clock::now()) {
    if (!shown) return;
    try {
        // If this throws, thread_ stays unjoinable and the destructor has nothing to stop.
        thread_ = std::thread(&Progress::run, this);
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
}

Progress::~Progress() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so that the change cannot fall between run's test of the flag and
        // its wait, where the wakeup would be lost.
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    erase();
}

void Progress::caseDone(std::size_t bytes) {
    // Relaxed order is enough, as the counters are only shown and no other data depends on them.
    cases_.fetch_add(1, std::memory_order_relaxed);
    bytes_.fetch_add(bytes, std::memory_order_relaxed);
}

void Progress::say(std::string_view text) {
    std::lock_guard<std::mutex> lock(mutex_);
    erase();  // the line comes back at the next redraw
    // The qualified name calls the free function; a bare say would call this method again and
    // block on the mutex.
    palancola::say(text);
}

void Progress::clearForGood() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Since run tests this flag under the same lock, it cannot draw again after the erase,
        // although the thread is not joined here.
        stopping_ = true;
        erase();
    }
    wake_.notify_one();
}

void Progress::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    // The wait releases the mutex and takes it back before returning: false after a quiet interval
    // means redraw, true means stop.
    while (!wake_.wait_for(lock, REDRAWN_EVERY, [this] { return stopping_; })) {
        const Clock::duration elapsed = Clock::now() - start_;
        if (elapsed < FIRST_SHOWN_AFTER) continue;
        draw(progressText(cases_.load(std::memory_order_relaxed), std::chrono::duration<double>(elapsed).count(),
                          bytes_.load(std::memory_order_relaxed), inputBytes_));
    }
}

// "m:ss", or "h:mm:ss" from an hour.
static std::string clockTime(unsigned long long seconds) {
    char text[32];
    // 3599 seconds give "59:59" and 3600 give "1:00:00".
    if (seconds < 3600) {
        std::snprintf(text, sizeof text, "%llu:%02llu", seconds / 60, seconds % 60);
    } else {
        std::snprintf(text, sizeof text, "%llu:%02llu:%02llu", seconds / 3600, seconds / 60 % 60, seconds % 60);
    }
    return text;
}

std::string progressText(unsigned long long cases, double seconds, unsigned long long bytesDone,
                         unsigned long long studyBytes) {
    const double perSecond = seconds > 0 ? static_cast<double>(cases) / seconds : 0;
    std::string line = "palancola: " + std::to_string(cases) + " cases, " +
                       std::to_string(static_cast<unsigned long long>(perSecond)) + " cases/s";
    if (studyBytes > 0 && bytesDone > 0 && bytesDone <= studyBytes) {
        // With 2000 of 8000 bytes done in 10 seconds, 10 * 6000 / 2000 leaves 30 seconds.
        const double left = seconds * static_cast<double>(studyBytes - bytesDone) / static_cast<double>(bytesDone);
        line += ", " + clockTime(static_cast<unsigned long long>(std::llround(left))) + " left";
    }
    return line;
}

// The room for the line: the width of the terminal less one column, so
// that the line never wraps, even after the window has shrunk.
static std::size_t room() {
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 1) return size.ws_col - 1u;
    return 79;
}

// The line from the first column, with blanks over what is left of a
// longer one before it; the cursor stays after it.
void Progress::draw(const std::string& text) {
    const std::size_t width = room();
    std::string line = text.substr(0, width);
    const std::size_t length = line.size();
    // With 60 characters on the screen and a new text of 50, ten blanks cover the rest. The
    // subtraction cannot go below zero, as length is at most width and less than onScreen_.
    if (length < onScreen_) line.append(std::min(onScreen_, width) - length, ' ');
    writeAll(STDERR_FILENO, "\r" + line);
    onScreen_ = line.size();
}

void Progress::erase() {
    if (onScreen_ == 0) return;
    // Capped at the present width, so that the blanks do not wrap in a window made narrower since
    // the last draw.
    writeAll(STDERR_FILENO, "\r" + std::string(std::min(onScreen_, room()), ' ') + "\r");
    onScreen_ = 0;
}

}  // namespace palancola
