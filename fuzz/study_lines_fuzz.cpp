// A study of arbitrary bytes: its lines read in large reads, every line
// that is neither blank nor a comment entered as a case. Whatever the
// bytes, nothing reads outside its tables, a good case leaves nothing of
// its line unread, and a fault's reason is one plain cell of the CSV.
#include <sys/mman.h>
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "batch/case_entry.h"
#include "batch/case_rows.h"
#include "batch/line_reader.h"

using namespace palancola;

static void check(bool condition) {
    if (!condition) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The bytes as a file, which the reader takes as it takes any.
    const int fd = memfd_create("study", 0);
    check(fd >= 0);
    check(write(fd, data, size) == static_cast<ssize_t>(size));
    check(lseek(fd, 0, SEEK_SET) == 0);

    LineReader reader(fd);
    InputLine line;
    std::size_t bytes = 0;
    while (reader.next(line)) {
        bytes += line.bytes;
        check(line.text.size() <= line.bytes && line.text.find_first_of("\r\n") == std::string::npos);
        if (!line.holdsCase) continue;
        ProblemData problem;
        SoilProfile profile;
        const std::string fault = enterCase(line.text, problem, profile);
        check(fault.find_first_of(",\"\r\n") == std::string::npos);
        if (fault.empty()) continue;
        std::string row;
        appendFaultRow(row, 1, fault);
        std::size_t commas = 0;
        for (char c : row) commas += c == ',';
        check(commas == 50 && row.back() == '\n');
    }
    check(reader.readError() == 0 && bytes == size);
    close(fd);
    return 0;
}
