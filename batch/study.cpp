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
#include <new>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/steps.h"
#include "batch/case_entry.h"
#include "batch/case_rows.h"
#include "batch/design_columns.h"
#include "batch/line_reader.h"
#include "batch/progress.h"
#include "io/messages.h"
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
    std::string fault;    // why the line holds no whole case, in English as its row's cell; empty for a good one
    std::string said;     // the same as standard error says it
    bool warned = false;  // a good case whose results have warnings
    bool done = false;    // its row made: not while the memory for it could not be had
    std::string row;
};

struct Block {
    std::vector<Case> cases;
    std::atomic<std::size_t> next{0};        // the next case a thread of the crew takes
    std::atomic<bool> shortOfMemory{false};  // a case was left undone for want of memory
};

// How far the study has come, for the words on a study cut short: the
// thread that reads counts the cases read, the rows' output those written,
// and the thread that ends the program on a signal reads both.
struct Reach {
    std::atomic<long> read{0};
    std::atomic<bool> inputEnded{false};  // the input read to its end: read is the number of its cases
    long written = 0;                     // cases whose rows are written, under the rows' lock
    unsigned long long bytesWritten = 0;  // the input's bytes of those cases
    unsigned long long inputStart = 0;    // where the cases begin in a regular file
    unsigned long long inputSize = 0;     // the size of that file; 0 for any other input
};

// The input of the study and where it stands.
struct StudyInput {
    StudyInput(LineReader& reader, long firstLine) : reader(reader), nextLine(firstLine) {}
    LineReader& reader;
    long nextLine;
    // Bytes of blank and comment lines, counted with the next case.
    std::size_t skippedBytes = 0;
    // A line could not be held for want of memory: the study ends on the
    // cases before it.
    bool outOfMemory = false;
};

}  // namespace

// The next block of cases; empty at the end of the input, and after a line
// that could not be held.
static void readBlock(StudyInput& input, Block& block, std::size_t maxCases, Reach& reach) {
    block.cases.clear();
    block.next = 0;
    block.shortOfMemory = false;
    if (input.outOfMemory) return;
    std::size_t text = 0;
    try {
        InputLine line;
        while (block.cases.size() < maxCases && text < BLOCK_TEXT_BYTES) {
            if (!input.reader.next(line)) {
                if (input.reader.readError() == 0) reach.inputEnded = true;
                return;
            }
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
            ++reach.read;
        }
    } catch (const std::bad_alloc&) {
        input.outOfMemory = true;
    }
}

// A design's cells go after the row's last cell, before its line feed.
static void analyseCase(Case& c, const CaseLines& lines, SearchWork& work) {
    if (c.input.tooLong) {
        c.fault = placed("line longer than %s bytes", {std::to_string(MAX_LINE_LENGTH)});
        c.said = placed(tr("line longer than %s bytes"), {std::to_string(MAX_LINE_LENGTH)});
        c.row.assign(static_cast<std::size_t>(lines.leadingColumns), ',');
    } else {
        StudyCase entered;
        c.fault = lines.enter(c.input.text, c.row, entered);
        c.said = entered.faultSaid;
        if (c.fault.empty()) {
            const ProblemData& problem = entered.problem;
            const SoilProfile& profile = entered.profile;
            const AnalysisResults results = analyse(problem, profile, work);
            c.warned = appendCaseRow(c.row, c.line, problem, profile, results, entered.trials, entered.unusualValues);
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

// The cases of a block not yet taken, one after the other, those done
// before passed over. A case that cannot have the memory it needs is left
// undone, for fewer threads to do again, and its thread takes no more.
static void analyseCases(Block& block, const CaseLines& lines, Progress& progress) {
    SearchWork work;  // the cases of a study mostly share their slicing and anchor
    for (std::size_t k; (k = block.next++) < block.cases.size();) {
        Case& c = block.cases[k];
        if (c.done) continue;
        try {
            analyseCase(c, lines, work);
        } catch (const std::bad_alloc&) {
            c.row = std::string();
            c.fault = std::string();
            c.said = std::string();
            c.warned = false;
            block.shortOfMemory = true;
            return;
        }
        c.done = true;
        progress.caseDone(c.input.bytes);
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
        } catch (const std::bad_alloc&) {
            return ENOMEM;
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

// pattern: "cannot read %s: %s", say: the name, then the reason.
static std::string cannot(const char* pattern, const std::string& name, int error) {
    return placed(pattern, {name, std::strerror(error)});
}

// How far a study cut short came: "after 256 of 400 cases" where the input
// was read to its end; else the cases whose rows are written and, from a
// regular file, the bytes of it that they took.
static std::string reachText(const Reach& reach) {
    const unsigned long written = static_cast<unsigned long>(reach.written);
    if (reach.inputEnded)
        return placed(trn("after %s of %s case", "after %s of %s cases", static_cast<unsigned long>(reach.read)),
                      {std::to_string(reach.written), std::to_string(reach.read)});
    if (reach.inputSize == 0)
        return placed(trn("after %s case", "after %s cases", written), {std::to_string(reach.written)});
    return placed(
        trn("after %s case (%s of %s bytes of the input)", "after %s cases (%s of %s bytes of the input)", written),
        {std::to_string(reach.written), std::to_string(reach.inputStart + reach.bytesWritten),
         std::to_string(reach.inputSize)});
}

// The signal that tells the thread of the stop signals that the study is
// over.
static int studyOverSignal() { return SIGRTMIN; }

// The stop signals and the signal of the study's end.
static sigset_t withStudyOver(sigset_t signals) {
    sigaddset(&signals, studyOverSignal());
    return signals;
}

namespace {

// The rows of a study on the rows' file, written so that SIGINT, SIGTERM
// and SIGHUP end the study between two writes, never within one, and its
// output is whole rows: they are held back in every thread of the study
// (holdStopSignals, before the first thread) and taken by a thread of
// their own, which waits for the rows being written, clears the progress
// line, says how far the study came, drops a rows' file that would take a
// name, and ends the program by the signal. A second signal meanwhile ends
// it at once. Without that thread (the system could not make it) the
// signals act at once, as they always do.
//
// When the study is over the program wakes the thread with a signal of its
// own, the first real-time one, held back as well: no stop signal, so that
// it can neither be taken for one nor end the program once the thread lets
// the stop signals through. A stop that came while the last rows were
// written, and waits behind that wakeup, still stops the study.
class RowOutput {
public:
    RowOutput(const sigset_t& signals, const RowsFile& file, Progress& progress, Reach& reach)
        : signals_(signals), waited_(withStudyOver(signals)), file_(file), progress_(progress), reach_(reach) {
        if (sigisemptyset(&signals_)) return;
        try {
            thread_ = std::thread(&RowOutput::wait, this);
        } catch (const std::system_error&) {
            pthread_sigmask(SIG_UNBLOCK, &signals_, nullptr);
        } catch (const std::bad_alloc&) {
            pthread_sigmask(SIG_UNBLOCK, &signals_, nullptr);
        }
    }
    RowOutput(const RowOutput&) = delete;
    RowOutput& operator=(const RowOutput&) = delete;
    // The study is over: the thread is woken by the signal that the
    // program queues to it, and ends (or ends the program, for a stop that
    // came first).
    ~RowOutput() {
        if (!thread_.joinable()) return;
        pthread_sigqueue(thread_.native_handle(), studyOverSignal(), sigval{STUDY_OVER});
        thread_.join();
    }

    // The messages of some rows on standard error, then the rows of so
    // many cases, which took so many bytes of the input, as a whole; false
    // when the rows could not be written, which has then been said.
    bool write(std::string_view rows, const std::vector<std::string>& messages = {}, long cases = 0,
               unsigned long long bytes = 0) {
        while (stopping_) pause();  // the program ends by the signal before the next rows
        std::lock_guard<std::mutex> lock(writing_);
        for (const std::string& message : messages) progress_.say(message);
        const int error = writeAll(file_.fd, rows);
        if (error != 0) {
            progress_.say(file_.cannotWrite + ": " + std::strerror(error));
            return false;
        }
        reach_.written += cases;
        reach_.bytesWritten += bytes;
        return true;
    }

private:
    void wait() {
        for (;;) {
            siginfo_t info;
            int signal = sigwaitinfo(&waited_, &info);
            if (signal < 0) continue;
            if (signal == studyOverSignal()) {
                if (info.si_code != SI_QUEUE || info.si_pid != getpid() || info.si_value.sival_int != STUDY_OVER)
                    continue;
                const timespec none{0, 0};
                signal = sigtimedwait(&signals_, &info, &none);
                if (signal < 0) return;
            }
            stopping_ = true;
            for (int other = 1; other < NSIG; ++other) {
                if (sigismember(&signals_, other) == 1) std::signal(other, SIG_DFL);
            }
            pthread_sigmask(SIG_UNBLOCK, &signals_, nullptr);
            std::lock_guard<std::mutex> lock(writing_);
            progress_.clearForGood();
            progress_.say(placed(tr("study interrupted %s"), {reachText(reach_)}));
            if (file_.drop) file_.drop();
            std::raise(signal);
            _exit(128 + signal);
        }
    }

    static constexpr int STUDY_OVER = 0x57D1;
    const sigset_t signals_;
    const sigset_t waited_;  // the stop signals and the study's end
    const RowsFile& file_;
    Progress& progress_;
    Reach& reach_;
    std::atomic<bool> stopping_{false};
    std::mutex writing_;  // held while rows are written
    std::thread thread_;
};

}  // namespace

// The messages of an analysed block's bad lines, then its rows, up to its
// first case left undone. False when the rows could not be written. Where
// the memory to join the rows cannot be had, each goes out on its own.
// Each piece of rows written goes to the page that draws them, if any.
static bool writeBlock(const Block& block, RowOutput& output, const StudySettings& settings, bool& anyFault,
                       long& cases, long& warned) {
    const auto written = [&settings](std::string_view rows) {
        if (settings.rowsWritten) settings.rowsWritten(rows);
        return true;
    };
    std::size_t done = 0;
    std::vector<std::string> messages;
    unsigned long long bytes = 0;
    for (; done < block.cases.size() && block.cases[done].done; ++done) {
        const Case& c = block.cases[done];
        ++cases;
        bytes += c.input.bytes;
        if (c.warned) ++warned;
        if (c.fault.empty()) continue;
        anyFault = true;
        messages.push_back(placed(tr("line %s: %s"), {std::to_string(c.line), c.said.empty() ? c.fault : c.said}));
    }
    const long count = static_cast<long>(done);
    std::string rows;
    try {
        for (std::size_t k = 0; k < done; ++k) rows += block.cases[k].row;
    } catch (const std::bad_alloc&) {
        if (done > 0 && !output.write(block.cases[0].row, messages, 1, block.cases[0].input.bytes)) return false;
        if (done > 0) written(block.cases[0].row);
        for (std::size_t k = 1; k < done; ++k) {
            if (!output.write(block.cases[k].row, {}, 1, block.cases[k].input.bytes)) return false;
            written(block.cases[k].row);
        }
        return true;
    }
    return output.write(rows, messages, count, bytes) && written(rows);
}

// The size of the study and where its cases begin, when it is a regular
// file: the bytes the reader holds come before the file's position.
static void measureInput(const LineReader& reader, Reach& reach) {
    struct stat status;
    if (fstat(reader.fd(), &status) != 0 || !S_ISREG(status.st_mode)) return;
    const off_t at = lseek(reader.fd(), 0, SEEK_CUR);
    if (at < 0 || at > status.st_size) return;
    const unsigned long long start = static_cast<unsigned long long>(at) - reader.buffered();
    if (start >= static_cast<unsigned long long>(status.st_size)) return;
    reach.inputStart = start;
    reach.inputSize = static_cast<unsigned long long>(status.st_size);
}

// The study of the reader's lines; whole when its input was read to the
// end and every row written.
static int runOn(LineReader& reader, const std::string& name, const StudySettings& settings, int jobs,
                 const sigset_t& stopSignals, const CaseLines& lines, bool& whole) {
    Reach reach;
    measureInput(reader, reach);
    Progress progress(progressWanted(settings.rows.fd), reach.inputSize - reach.inputStart);
    std::string header = lines.headerStart + caseRowsHeader();
    if (lines.design) {
        header.pop_back();
        header += designColumnsHeader();
        header += '\n';
    }
    RowOutput output(stopSignals, settings.rows, progress, reach);
    if (!output.write(header)) return 1;
    if (settings.rowsWritten) settings.rowsWritten(header);

    StudyInput input(reader, settings.firstLine);
    std::size_t maxCases = CASES_PER_THREAD * static_cast<std::size_t>(jobs);
    Block blocks[2];
    Block* current = &blocks[0];
    Block* next = &blocks[1];
    bool anyFault = false;
    long cases = 0, warned = 0;
    Crew crew;

    // The threads that could not be made are not asked for again: the study
    // goes on with those it has.
    const int jobsAsked = jobs;
    int startFailure = 0;  // the errno of the first thread that could not be made
    const auto startCrew = [&](Block& block) {
        const int error = crew.start(block, jobs, lines, progress);
        if (error == 0) return;
        if (startFailure == 0) startFailure = error;
        jobs = crew.started();
    };
    // The cases that could not have their memory are analysed again on
    // half the threads, in smaller blocks, down to one; false when even one
    // cannot have it. (The thread that reads and writes does not take them
    // up: its stack grows as it goes, which a limit of memory may refuse at
    // any call, while a thread's stack is all there from its start.) What
    // the study could not have, threads or memory, is said once, before the
    // block's rows.
    bool shortageSaid = false;
    const auto finishBlock = [&](Block& block) {
        crew.finish();
        while (block.shortOfMemory) {
            if (jobs <= 1) return false;
            if (!shortageSaid)
                progress.say(
                    placed(tr("not enough memory for %s threads: the study goes on with fewer, in smaller blocks"),
                           {std::to_string(startFailure != 0 ? jobsAsked : jobs)}));
            shortageSaid = true;
            jobs /= 2;
            maxCases = CASES_PER_THREAD * static_cast<std::size_t>(jobs);
            block.shortOfMemory = false;
            block.next = 0;
            startCrew(block);
            crew.finish();
        }
        if (startFailure != 0 && !shortageSaid)
            progress.say(
                placed(tr("cannot start %s threads: %s"), {std::to_string(jobsAsked), std::strerror(startFailure)}));
        shortageSaid = shortageSaid || startFailure != 0;
        return true;
    };
    const auto outOfMemory = [&] {
        progress.say(placed(tr("out of memory: the study stopped %s"), {reachText(reach)}));
        return 1;
    };
    readBlock(input, *current, maxCases, reach);
    if (!current->cases.empty()) startCrew(*current);
    while (!current->cases.empty()) {
        // The crew analyses the current block while the next is read, and
        // the next while the current is written.
        readBlock(input, *next, maxCases, reach);
        const bool analysed = finishBlock(*current);
        if (analysed && !next->cases.empty()) startCrew(*next);
        if (!writeBlock(*current, output, settings, anyFault, cases, warned)) return 1;
        if (!analysed) return outOfMemory();
        std::swap(current, next);
    }
    if (input.reader.readError() != 0) {
        progress.say(cannot(tr("cannot read %s: %s"), name, input.reader.readError()));
        return 1;
    }
    if (input.outOfMemory) return outOfMemory();
    whole = true;
    // The results that are not a design are named in their rows; the exit
    // status is that of the lines.
    if (warned > 0)
        progress.say(placed(warned == 1 ? trn("%s of %s case has warnings", "%s of %s cases has warnings",
                                              static_cast<unsigned long>(cases))
                                        : tr("%s of %s cases have warnings"),
                            {std::to_string(warned), std::to_string(cases)}));
    return anyFault ? 1 : 0;
}

// The signals that stop a study, held back in the thread that calls, and
// so in every thread it starts, with the signal of the study's end; those
// ignored when the study began stay ignored.
static sigset_t holdStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action;
        if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_IGN) sigaddset(&signals, signal);
    }
    const sigset_t held = withStudyOver(signals);
    pthread_sigmask(SIG_BLOCK, &held, nullptr);
    return signals;
}

int runStudyOn(LineReader& reader, const std::string& name, const StudySettings& settings, const CaseLines& lines) {
    const int jobs = settings.jobs > 0 ? settings.jobs : availableProcessors();
    const sigset_t stopSignals = holdStopSignals();
    bool whole = false;
    int status = 1;
    try {
        status = runOn(reader, name, settings, jobs, stopSignals, lines, whole);
    } catch (const std::bad_alloc&) {
        say(tr("out of memory: the study stopped"));
    }
    if (whole && settings.rows.keep && !settings.rows.keep()) status = 1;
    // A signal that came as the study ended acts now.
    const sigset_t held = withStudyOver(stopSignals);
    pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
    return status;
}

int runStudy(const StudySettings& settings) {
    // Each line the dialogue's answers, and nothing in front of the rows.
    CaseLines answers;
    answers.enter = [](std::string_view line, std::string&, StudyCase& entered) {
        std::string fault = enterCase(line, entered.problem, entered.profile, &entered.faultSaid);
        if (fault.empty()) entered.unusualValues = unusualValues(entered.problem, entered.profile, entered.trials);
        return fault;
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
            say(cannot(tr("cannot open %s: %s"), name, errno));
            return 1;
        }
    }
    LineReader reader(fd);
    const int status = runStudyOn(reader, name, settings, answers);
    if (fd != STDIN_FILENO) close(fd);
    return status;
}

}  // namespace palancola
