#include "batch/study.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "analysis/analysis.h"
#include "batch/case_entry.h"
#include "batch/case_rows.h"
#include "batch/line_reader.h"
#include "batch/progress.h"
#include "io/streams.h"

namespace palancola {

int availableProcessors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    // More processors than a cpu_set_t holds, say: what the system has.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

namespace {

// A block holds as many cases as keep every thread busy for a while, and
// no more text than this.
constexpr std::size_t CASES_PER_THREAD = 256;
constexpr std::size_t BLOCK_TEXT_BYTES = std::size_t(4) << 20;

struct Case {
    long line = 0;
    InputLine input;
    std::string fault;  // why the line holds no whole case; empty for a good one
    std::string row;
};

struct Block {
    std::vector<Case> cases;
    std::atomic<std::size_t> next{0};  // the next case a thread of the crew takes
};

// The input of the study and where it stands.
struct StudyInput {
    explicit StudyInput(int fd, long firstLine) : reader(fd), nextLine(firstLine) {}
    LineReader reader;
    long nextLine;
    // Bytes of blank and comment lines, counted with the next case.
    std::size_t skippedBytes = 0;
};

// The next block of cases; empty at the end of the input.
void readBlock(StudyInput& input, Block& block, std::size_t maxCases) {
    block.cases.clear();
    block.next = 0;
    std::size_t text = 0;
    InputLine line;
    while (block.cases.size() < maxCases && text < BLOCK_TEXT_BYTES && input.reader.next(line)) {
        const long number = input.nextLine++;
        if (!line.holdsCase) {
            input.skippedBytes += line.bytes;
            continue;
        }
        line.bytes += input.skippedBytes;
        input.skippedBytes = 0;
        text += line.text.size();
        Case& c = block.cases.emplace_back();
        c.line = number;
        c.input = std::move(line);
    }
}

void analyseCase(Case& c) {
    if (c.input.tooLong) {
        c.fault = "line longer than " + std::to_string(MAX_LINE_LENGTH) + " bytes";
    } else {
        ProblemData problem;
        SoilProfile profile;
        c.fault = enterCase(c.input.text, problem, profile);
        if (c.fault.empty()) {
            appendCaseRow(c.row, c.line, analyse(problem, profile));
            return;
        }
    }
    appendFaultRow(c.row, c.line, c.fault);
}

// The threads that analyse one block, each taking the next case not yet
// taken; joined when the crew goes.
class Crew {
public:
    Crew() = default;
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;
    ~Crew() { join(); }

    void start(Block& block, int jobs, Progress& progress) {
        const std::size_t threads = std::min<std::size_t>(static_cast<std::size_t>(jobs), block.cases.size());
        for (std::size_t i = 0; i < threads; ++i) {
            threads_.emplace_back([&block, &progress] {
                for (std::size_t k; (k = block.next++) < block.cases.size();) {
                    analyseCase(block.cases[k]);
                    progress.caseDone(block.cases[k].input.bytes);
                }
            });
        }
    }
    void join() {
        for (std::thread& thread : threads_) thread.join();
        threads_.clear();
    }

private:
    std::vector<std::thread> threads_;
};

std::string cannot(const char* what, const std::string& name, int error) {
    return "palancola: cannot " + std::string(what) + " " + name + ": " + std::strerror(error) + "\n";
}

// The rows of an analysed block on standard output, and a message for each
// line that held no whole case. False when the rows could not be written.
bool writeBlock(const Block& block, Progress& progress, bool& anyFault) {
    std::string rows;
    for (const Case& c : block.cases) {
        rows += c.row;
        if (c.fault.empty()) continue;
        anyFault = true;
        progress.say("palancola: line " + std::to_string(c.line) + ": " + c.fault + "\n");
    }
    const int error = writeAll(STDOUT_FILENO, rows);
    if (error == 0) return true;
    progress.say(cannot("write to", "standard output", error));
    return false;
}

// The bytes of the study still to read, when it is a regular file.
unsigned long long bytesToRead(int fd) {
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
    const off_t at = lseek(fd, 0, SEEK_CUR);
    return at >= 0 && at < status.st_size ? static_cast<unsigned long long>(status.st_size - at) : 0;
}

int runOn(int fd, const std::string& name, int jobs, long firstLine) {
    Progress progress(progressWanted(), bytesToRead(fd));
    if (const int error = writeAll(STDOUT_FILENO, caseRowsHeader())) {
        progress.say(cannot("write to", "standard output", error));
        return 1;
    }

    StudyInput input(fd, firstLine);
    const std::size_t maxCases = CASES_PER_THREAD * static_cast<std::size_t>(jobs);
    Block blocks[2];
    Block* current = &blocks[0];
    Block* next = &blocks[1];
    bool anyFault = false;
    Crew crew;

    readBlock(input, *current, maxCases);
    if (!current->cases.empty()) crew.start(*current, jobs, progress);
    while (!current->cases.empty()) {
        // The crew analyses the current block while the next is read, and
        // the next while the current is written.
        readBlock(input, *next, maxCases);
        crew.join();
        if (!next->cases.empty()) crew.start(*next, jobs, progress);
        if (!writeBlock(*current, progress, anyFault)) return 1;
        std::swap(current, next);
    }
    if (input.reader.readError() != 0) {
        progress.say(cannot("read", name, input.reader.readError()));
        return 1;
    }
    return anyFault ? 1 : 0;
}

}  // namespace

int runStudy(const StudySettings& settings) {
    const int jobs = settings.jobs > 0 ? settings.jobs : availableProcessors();
    if (settings.file.empty() || settings.file == "-") return runOn(STDIN_FILENO, "standard input", jobs, settings.firstLine);

    const int fd = open(settings.file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        const std::string message = cannot("open", "'" + settings.file + "'", error);
        std::fputs(message.c_str(), stderr);
        return 1;
    }
    const int status = runOn(fd, "'" + settings.file + "'", jobs, settings.firstLine);
    close(fd);
    return status;
}

}  // namespace palancola
