// The progress line of a long study at a terminal: one line on standard
// error, rewritten in place a few times a second once the study has run for
// a second, and cleared at the end:
//
//     palancola: 12000 cases, 4210 cases/s, 0:35 left
//
// The time left is known only when the study is a file of known size; it
// is worked out from the bytes of the cases done so far.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace palancola {

// Whether a study shows its progress: standard error is a terminal, and
// the rows (rowsFd) do not go to that same terminal (they would tear the
// line, and scrolling past they show the progress themselves).
bool progressWanted(int rowsFd);

// The text of the line: cases done, cases per second since the start and,
// when the size of the study is known (studyBytes above 0), the time left
// for the bytes not yet done at the same pace.
std::string progressText(unsigned long long cases, double seconds, unsigned long long bytesDone,
                         unsigned long long studyBytes);

class Progress {
public:
    // inputBytes: the size of the study, 0 when it is not known. Without a
    // thread to draw it (none could be started), there is no line.
    Progress(bool shown, unsigned long long inputBytes);
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    // Clears the line.
    ~Progress();

    // A case is done; bytes is what it took of the input. Any thread.
    void caseDone(std::size_t bytes);
    // "palancola: <text>" on a line of its own on standard error, above the
    // progress line.
    void say(std::string_view text);
    // Clears the line for good, for a program about to end.
    void clearForGood();

private:
    void run();
    void draw(const std::string& text);
    void erase();

    const unsigned long long inputBytes_;
    const std::chrono::steady_clock::time_point start_;
    std::atomic<unsigned long long> cases_{0};
    std::atomic<unsigned long long> bytes_{0};

    // Standard error, shared by the line and the messages.
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::size_t onScreen_ = 0;  // characters of the line on the screen; 0 when none
    std::thread thread_;
};

}  // namespace palancola
