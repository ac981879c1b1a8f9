/*
 * Checks three decisions about text: whether the locale variables mean UTF-8, which bytes a
 * character is written as, and whether it fills one terminal cell. The last two take a flag
 * choosing between UTF-8 and one byte per character, and are tested both ways. The tests share no
 * state, so they can run in any order.
 */
#include "text/charset.h"

#include <gtest/gtest.h>

using namespace palancola;

// The first variable that is neither null nor empty decides alone. Its character set is what
// follows the dot, without any @ modifier, and must match in full: utf8 and UTF-8 pass, utf-8x
// does not. C and POSIX name no set yet count as not UTF-8, unlike it_IT.
TEST(Charset, TheLocaleVariablesSayWhetherTheTerminalIsUtf8) {
    struct Case {
        const char *lcAll, *lcCtype, *lang;
        bool utf8;
    } cases[] = {
        {nullptr, nullptr, nullptr, true},  // nothing set: UTF-8 assumed
        {nullptr, nullptr, "C", false},
        {nullptr, nullptr, "POSIX", false},
        {nullptr, nullptr, "C.UTF-8", true},
        {nullptr, nullptr, "it_IT.utf8", true},
        {nullptr, nullptr, "it_IT.UTF-8@euro", true},
        {nullptr, nullptr, "it_IT.ISO-8859-1", false},
        {nullptr, nullptr, "it_IT.ISO-8859-15@euro", false},
        {nullptr, nullptr, "ja_JP.eucJP", false},
        {nullptr, nullptr, "it_IT", true},           // no character set named
        {nullptr, nullptr, "", true},                // empty counts as unset
        {"C", "it_IT.UTF-8", "it_IT.UTF-8", false},  // LC_ALL first
        {"", "C", "it_IT.UTF-8", false},             // then LC_CTYPE
        {"", "", "C", false},                        // then LANG
        {nullptr, "it_IT.UTF-8", "C", true},
        {"en_US.UTF-8", "C", nullptr, true},
        {nullptr, nullptr, "C.utf-8x", false},
    };
    for (const Case& c : cases) {
        // Null pointers are printed as "-", since streaming a null char pointer is undefined.
        EXPECT_EQ(localeIsUtf8(c.lcAll, c.lcCtype, c.lang), c.utf8)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcCtype ? c.lcCtype : "-") << " " << (c.lang ? c.lang : "-");
    }
}

// The codes sit at the edges of the encoded lengths: 0x7FF is the last of two bytes, 0xFFFF the
// last of three, 0x10000 the first of four. For 0xE8, the top bits 00011 give c3 and the low six,
// 101000, give a8.
TEST(Charset, CharactersAsBytes) {
    struct Case {
        char32_t code;
        const char* utf8;
    } cases[] = {
        {U'a', "a"},
        {0xE8, "\xc3\xa8"},
        {0x7FF, "\xdf\xbf"},
        {0x20AC, "\xe2\x82\xac"},
        {0xFFFF, "\xef\xbf\xbf"},
        {0x10000, "\xf0\x90\x80\x80"},
        {0x10FFFF, "\xf4\x8f\xbf\xbf"},
    };
    for (const Case& c : cases) {
        std::string bytes;
        appendCharacter(bytes, c.code, true);
        EXPECT_EQ(bytes, c.utf8);
    }
    std::string bytes;
    appendCharacter(bytes, 0xE8, false);
    EXPECT_EQ(bytes, "\xe8");
}

TEST(Charset, TheEditorTakesOnlyCharactersOfOneCell) {
    for (char32_t code : {U' ', U'~', char32_t{0xA0}, char32_t{0xB0}, char32_t{0xE0}, char32_t{0xF9}, char32_t{0x3A9},
                          char32_t{0x416}, char32_t{0x2013}, char32_t{0x2030}, char32_t{0x20AC}}) {
        EXPECT_TRUE(showsInOneCell(code, true)) << code;
    }
    // Control codes, combining marks and the zero-width space take no cell of their own; the
    // ideograph, fullwidth digit and emoji take two.
    for (char32_t code : {char32_t{0x1F}, char32_t{0x7F}, char32_t{0x85}, char32_t{0x301}, char32_t{0x483},
                          char32_t{0x200B}, char32_t{0x4E2D}, char32_t{0xFF11}, char32_t{0x1F600}}) {
        EXPECT_FALSE(showsInOneCell(code, true)) << code;
    }
    // One byte each: every code from 32 to 255, as before.
    EXPECT_TRUE(showsInOneCell(0x80, false));
    EXPECT_TRUE(showsInOneCell(0xFF, false));
    // The same code is refused above with the flag true.
    EXPECT_TRUE(showsInOneCell(0x7F, false));
    EXPECT_FALSE(showsInOneCell(0x1F, false));
}
