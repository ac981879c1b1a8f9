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
        {"profondità", "'profondità'"},                      // bytes of UTF-8 as they are
        {"a\302\233b", "'a'$'\\302\\233''b'"},               // C1 CSI, which some terminals obey
        {"\377\340a", "$'\\377\\340''a'"},                   // no UTF-8
        {"\xe2\x82", "$'\\342\\202'"},                       // a sequence cut short
        {"\xed\xa0\x80", "$'\\355\\240\\200'"},              // a surrogate
        {"\xc2\xa0\xe2\x82\xac", "'\xc2\xa0\xe2\x82\xac'"},  // no-break space, euro sign
    };
    for (const auto& c : cases) {
        const std::string quoted = quotedName(c.name);
        EXPECT_EQ(quoted, c.quoted) << c.name;
        EXPECT_EQ(quoted.find_first_of("\n\r"), std::string::npos);
    }
}

// A text from a file in a message: as it is unless a character of it would
// not show as itself.
TEST(QuotedName, AMessageTextIsQuotedOnlyWhereItMustBe) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"sabbia limosa", "sabbia limosa"},
        {"it's", "it's"},
        {"", ""},
        {"argilla è", "argilla è"},
        {"sab\nbia", "'sab'$'\\n''bia'"},
        {"\x1b[31mrosso\a", "$'\\033''[31mrosso'$'\\a'"},
        {"wall\xc2\x9b.toml", "'wall'$'\\302\\233''.toml'"},
    };
    for (const auto& c : cases) EXPECT_EQ(messageText(c.text), c.shown) << c.text;
}

// The shell reads the quoted text back as the name itself.
TEST(QuotedName, TheShellReadsItBackAsTheName) {
    const std::string name = "a'b\n\x01 c$d\xc2\x9b\xff";
    const std::string command = "printf %s " + quotedName(name);
    FILE* shell = popen(("bash -c \"$(cat <<'END'\n" + command + "\nEND\n)\"").c_str(), "r");
    ASSERT_NE(shell, nullptr);
    std::string read;
    char buffer[64];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, shell)) > 0;) read.append(buffer, n);
    EXPECT_EQ(pclose(shell), 0);
    EXPECT_EQ(read, name);
}
