#include "batch/study.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "analysis/analysis.h"
#include "batch/case_entry.h"
#include "batch/case_rows.h"
#include "batch/design_columns.h"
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

// A block holds as many cases as keep every thread busy for a while, and
// no more text than this.
static constexpr std::size_t CASES_PER_THREAD = 256;
static constexpr std::size_t BLOCK_TEXT_BYTES = std::size_t(4) << 20;

namespace {

struct Case {
    long line = 0;
    InputLine input;
    std::string fault;    // why the line holds no whole case; empty for a good one
    bool warned = false;  // a good case whose results have warnings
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

}  // namespace

// The next block of cases; empty at the end of the input.
static void readBlock(StudyInput& input, Block& block, std::size_t maxCases) {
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

// A design's cells go after the row's last cell, before its line feed.
static void analyseCase(Case& c, const CaseLines& lines) {
    if (c.input.tooLong) {
        c.fault = "line longer than " + std::to_string(MAX_LINE_LENGTH) + " bytes";
        c.row.assign(static_cast<std::size_t>(lines.leadingColumns), ',');
    } else {
        ProblemData problem;
        SoilProfile profile;
        c.fault = lines.enter(c.input.text, c.row, problem, profile);
        if (c.fault.empty()) {
            const AnalysisResults results = analyse(problem, profile);
            c.warned = appendCaseRow(c.row, c.line, problem, profile, results);
            if (lines.design) {
                c.row.pop_back();
                appendDesignCells(c.row, lines.design(c.input.text, problem, profile, results));
                c.row += '\n';
            }
            return;
        }
    }
    appendFaultRow(c.row, c.line, c.fault);
    if (lines.design) {
        c.row.pop_back();
        appendEmptyDesignCells(c.row);
        c.row += '\n';
    }
}

// The cases of a block not yet taken, one after the other.
static void analyseCases(Block& block, const CaseLines& lines, Progress& progress) {
    for (std::size_t k; (k = block.next++) < block.cases.size();) {
        analyseCase(block.cases[k], lines);
        progress.caseDone(block.cases[k].input.bytes);
    }
}

namespace {

// The threads that analyse one block, each taking the next case not yet
// taken. When no thread could be made, the thread that started the crew
// takes the cases itself once it waits for them, so that a block is done
// all the same; otherwise the block has the threads asked for (-j), and no
// more.
class Crew {
public:
    Crew() = default;
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;
    ~Crew() { finish(); }

    // Up to jobs threads on the block. A thread the system cannot make (too
    // many threads, too little memory) leaves fewer: the errno of the first
    // failure, else 0.
    int start(Block& block, int jobs, const CaseLines& lines, Progress& progress) {
        block_ = &block;
        lines_ = &lines;
        progress_ = &progress;
        const std::size_t wanted = std::min<std::size_t>(static_cast<std::size_t>(jobs), block.cases.size());
        try {
            while (threads_.size() < wanted) {
                threads_.emplace_back([&block, &lines, &progress] { analyseCases(block, lines, progress); });
            }
        } catch (const std::system_error& failure) {
            return failure.code().value();
        }
        return 0;
    }
    int started() const { return static_cast<int>(threads_.size()); }
    void finish() {
        if (block_ != nullptr && threads_.empty()) analyseCases(*block_, *lines_, *progress_);
        for (std::thread& thread : threads_) thread.join();
        threads_.clear();
        block_ = nullptr;
    }

private:
    std::vector<std::thread> threads_;
    Block* block_ = nullptr;
    const CaseLines* lines_ = nullptr;
    Progress* progress_ = nullptr;
};

}  // namespace

static std::string cannot(const char* what, const std::string& name, int error) {
    return "cannot " + std::string(what) + " " + name + ": " + std::strerror(error);
}

namespace {

// The rows of a study on standard output, written so that SIGINT, SIGTERM
// and SIGHUP end the study between two writes, never within one, and its
// output is whole rows: they are held back in every thread of the study
// (holdStopSignals, before the first thread) and taken by a thread of
// their own, which waits for the rows being written, clears the progress
// line and ends the program by the signal. A second signal meanwhile ends
// it at once. Without that thread (the system could not make it) the
// signals act at once, as they always do.
class RowOutput {
public:
    RowOutput(const sigset_t& signals, Progress& progress) : signals_(signals), progress_(progress) {
        if (sigisemptyset(&signals_)) return;
        try {
            thread_ = std::thread(&RowOutput::wait, this);
        } catch (const std::system_error&) {
            pthread_sigmask(SIG_UNBLOCK, &signals_, nullptr);
        }
    }
    RowOutput(const RowOutput&) = delete;
    RowOutput& operator=(const RowOutput&) = delete;
    // The study is over: the thread is woken by a signal that the program
    // queues to it, and ends.
    ~RowOutput() {
        if (!thread_.joinable()) return;
        for (int signal = 1; signal < NSIG; ++signal) {
            if (sigismember(&signals_, signal) == 1) {
                pthread_sigqueue(thread_.native_handle(), signal, sigval{STUDY_OVER});
                break;
            }
        }
        thread_.join();
    }

    // The messages of some rows on standard error, then the rows on
    // standard output, as a whole; false when the rows could not be
    // written, which has then been said.
    bool write(const std::string& rows, const std::vector<std::string>& messages = {}) {
        while (stopping_) pause();  // the program ends by the signal before the next rows
        std::lock_guard<std::mutex> lock(writing_);
        for (const std::string& message : messages) progress_.say(message);
        const int error = writeAll(STDOUT_FILENO, rows);
        if (error != 0) progress_.say(cannot("write to", "standard output", error));
        return error == 0;
    }

private:
    void wait() {
        for (;;) {
            siginfo_t info;
            const int signal = sigwaitinfo(&signals_, &info);
            if (signal < 0) continue;
            if (info.si_code == SI_QUEUE && info.si_pid == getpid() && info.si_value.sival_int == STUDY_OVER) return;
            stopping_ = true;
            for (int other = 1; other < NSIG; ++other) {
                if (sigismember(&signals_, other) == 1) std::signal(other, SIG_DFL);
            }
            pthread_sigmask(SIG_UNBLOCK, &signals_, nullptr);
            std::lock_guard<std::mutex> lock(writing_);
            progress_.clearForGood();
            std::raise(signal);
            _exit(128 + signal);
        }
    }

    static constexpr int STUDY_OVER = 0x57D1;
    const sigset_t signals_;
    Progress& progress_;
    std::atomic<bool> stopping_{false};
    std::mutex writing_;  // held while rows are written
    std::thread thread_;
};

}  // namespace

// The messages of an analysed block's bad lines, then its rows on standard
// output. False when the rows could not be written.
static bool writeBlock(const Block& block, RowOutput& output, const StudySettings& settings, bool& anyFault,
                       long& cases, long& warned) {
    std::string rows;
    std::vector<std::string> messages;
    for (const Case& c : block.cases) {
        rows += c.row;
        ++cases;
        if (c.warned) ++warned;
        if (c.fault.empty()) continue;
        anyFault = true;
        messages.push_back("line " + std::to_string(c.line) + ": " + c.fault);
    }
    if (!output.write(rows, messages)) return false;
    if (settings.rowsWritten) settings.rowsWritten(rows);
    return true;
}

// The bytes of the study still to read, when it is a regular file.
static unsigned long long bytesToRead(int fd) {
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
    const off_t at = lseek(fd, 0, SEEK_CUR);
    return at >= 0 && at < status.st_size ? static_cast<unsigned long long>(status.st_size - at) : 0;
}

static int runOn(int fd, const std::string& name, int jobs, const StudySettings& settings, const sigset_t& stopSignals,
                 const CaseLines& lines) {
    Progress progress(progressWanted(), bytesToRead(fd));
    std::string header = lines.headerStart + caseRowsHeader();
    if (lines.design) {
        header.pop_back();
        header += designColumnsHeader();
        header += '\n';
    }
    RowOutput output(stopSignals, progress);
    if (!output.write(header)) return 1;
    if (settings.rowsWritten) settings.rowsWritten(header);

    StudyInput input(fd, settings.firstLine);
    const std::size_t maxCases = CASES_PER_THREAD * static_cast<std::size_t>(jobs);
    Block blocks[2];
    Block* current = &blocks[0];
    Block* next = &blocks[1];
    bool anyFault = false;
    long cases = 0, warned = 0;
    Crew crew;

    // The threads that could not be made are not asked for again: the study
    // goes on with those it has. Said once, for the number asked for.
    const int jobsAsked = jobs;
    const auto startCrew = [&](Block& block) {
        const int error = crew.start(block, jobs, lines, progress);
        if (error == 0) return;
        if (jobs == jobsAsked)
            progress.say("cannot start " + std::to_string(jobs) + " threads: " + std::strerror(error));
        jobs = crew.started();
    };
    readBlock(input, *current, maxCases);
    if (!current->cases.empty()) startCrew(*current);
    while (!current->cases.empty()) {
        // The crew analyses the current block while the next is read, and
        // the next while the current is written.
        readBlock(input, *next, maxCases);
        crew.finish();
        if (!next->cases.empty()) startCrew(*next);
        if (!writeBlock(*current, output, settings, anyFault, cases, warned)) return 1;
        std::swap(current, next);
    }
    if (input.reader.readError() != 0) {
        progress.say(cannot("read", name, input.reader.readError()));
        return 1;
    }
    // The results that are not a design are named in their rows; the exit
    // status is that of the lines.
    if (warned > 0)
        progress.say(std::to_string(warned) + " of " + std::to_string(cases) + (cases == 1 ? " case" : " cases") +
                     (warned == 1 ? " has" : " have") + " warnings");
    return anyFault ? 1 : 0;
}

// The signals that stop a study, held back in the thread that calls, and
// so in every thread it starts; those ignored when the study began stay
// ignored.
static sigset_t holdStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action;
        if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_IGN) sigaddset(&signals, signal);
    }
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

int runStudyOn(int fd, const std::string& name, const StudySettings& settings, const CaseLines& lines) {
    const int jobs = settings.jobs > 0 ? settings.jobs : availableProcessors();
    const sigset_t stopSignals = holdStopSignals();
    const int status = runOn(fd, name, jobs, settings, stopSignals, lines);
    // A signal that came as the study ended acts now.
    pthread_sigmask(SIG_UNBLOCK, &stopSignals, nullptr);
    return status;
}

int runStudy(const StudySettings& settings) {
    // Each line the dialogue's answers, and nothing in front of the rows.
    CaseLines answers;
    answers.enter = [](std::string_view line, std::string&, ProblemData& problem, SoilProfile& profile) {
        return enterCase(line, problem, profile);
    };
    // The answers give Ka and Kp as numbers: no combination 2.
    if (settings.design)
        answers.design = [&design = *settings.design](std::string_view, const ProblemData& problem,
                                                      const SoilProfile& profile, const AnalysisResults& results) {
            return designWall(design, {problem, profile, results}).values;
        };
    int fd = STDIN_FILENO;
    std::string name = "standard input";
    if (!settings.file.empty() && settings.file != "-") {
        name = quotedName(settings.file);
        fd = open(settings.file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            say(cannot("open", name, errno));
            return 1;
        }
    }
    const int status = runStudyOn(fd, name, settings, answers);
    if (fd != STDIN_FILENO) close(fd);
    return status;
}

}  // namespace palancola
