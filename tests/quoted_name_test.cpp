#include "io/streams.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace palancola;

// A name in a message: one line whatever it holds, and what a shell reads
// back as the same name.
TEST(QuotedName, ControlCharactersAndQuotesAreWrittenAsTheShellWritesThem) {
    const struct {
        std::string name, quoted;
    } cases[] = {
        {"wall.html", "'wall.html'"},
        {"x/Banchina nord.csv", "'x/Banchina nord.csv'"},
        {"", "''"},
        {"a\nb.csv", "'a'$'\\n''b.csv'"},
        {"\nb", "$'\\n''b'"},
        {"a\n", "'a'$'\\n'"},
        {"a\r\n\tb", "'a'$'\\r\\n\\t''b'"},  // a run of them in one $'...'
        {std::string("\x01\x1b\x7f", 3), "$'\\001\\033\\177'"},
        {std::string("a\0b", 3), "'a'$'\\000''b'"},
        {"it's", "'it'\\''s'"},
        {"'", "\\'"},
        {"'\n'", "\\'$'\\n'\\'"},
        {"profondità", "'profondità'"},  // bytes of UTF-8 as they are
    };
    for (const auto& c : cases) {
        const std::string quoted = quotedName(c.name);
        EXPECT_EQ(quoted, c.quoted) << c.name;
        EXPECT_EQ(quoted.find_first_of("\n\r"), std::string::npos);
    }
}

// The shell reads the quoted text back as the name itself.
TEST(QuotedName, TheShellReadsItBackAsTheName) {
    const std::string name = "a'b\n\x01 c$d";
    const std::string command = "printf %s " + quotedName(name);
    FILE* shell = popen(("bash -c \"$(cat <<'END'\n" + command + "\nEND\n)\"").c_str(), "r");
    ASSERT_NE(shell, nullptr);
    std::string read;
    char buffer[64];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, shell)) > 0;) read.append(buffer, n);
    EXPECT_EQ(pclose(shell), 0);
    EXPECT_EQ(read, name);
}
