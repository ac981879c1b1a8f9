/*
 * Settles how characters go to the terminal. The locale variables decide between UTF-8 and single
 * bytes, and that choice is handed as a flag to the functions that encode a character and that
 * tell whether it fills one cell. The flag must match the code given: a code point with UTF-8, a
 * byte without.
 */
#include "text/charset.h"

#include <cstdlib>
#include <cstring>

namespace palancola {

// "UTF-8" and "utf8" in any case.
static bool namesUtf8(const char* charset, size_t length) {
    char letters[8];
    size_t count = 0;
    for (size_t i = 0; i < length; ++i) {
        if (charset[i] == '-') continue;
        // A ninth letter would overrun the array, and a name that long cannot be "utf8" anyway.
        if (count == sizeof letters) return false;
        char c = charset[i];
        letters[count++] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // The letters have no terminating zero, so the count is compared as well.
    return count == 4 && std::memcmp(letters, "utf8", 4) == 0;
}

bool localeIsUtf8(const char* lcAll, const char* lcCtype, const char* lang) {
    const char* name = nullptr;
    for (const char* value : {lcAll, lcCtype, lang}) {
        if (value != nullptr && value[0] != '\0') {
            name = value;
            break;
        }
    }
    if (name == nullptr) return true;
    if (std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0) return false;
    // language_TERRITORY.charset@modifier
    const char* dot = std::strchr(name, '.');
    if (dot == nullptr) return true;
    const char* charset = dot + 1;
    const char* at = std::strchr(charset, '@');
    // A modifier is left out of the name: "it_IT.UTF-8@euro" passes only "UTF-8".
    return namesUtf8(charset, at != nullptr ? static_cast<size_t>(at - charset) : std::strlen(charset));
}

bool terminalIsUtf8() { return localeIsUtf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG")); }

void appendCharacter(std::string& bytes, char32_t code, bool utf8) {
    auto byte = [&bytes](char32_t value) { bytes += static_cast<char>(static_cast<unsigned char>(value)); };
    // Without UTF-8 only the low eight bits are kept.
    if (!utf8 || code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // The euro sign, U+20AC, gives E2 82 AC.
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

bool showsInOneCell(char32_t code, bool utf8) {
    if (!utf8) return code >= 32 && code <= 255;
    struct Range {
        char32_t first, last;
    };
    // Both ends of a range belong to it. The gap from U+0300 to U+036F keeps out combining
    // accents, which take no cell of their own.
    static const Range ONE_CELL[] = {
        {0x0020, 0x007E},                    // ASCII
        {0x00A0, 0x02FF},                    // Latin-1 signs and letters, Latin Extended, IPA, modifier letters
        {0x0370, 0x0482}, {0x048A, 0x052F},  // Greek, Cyrillic (without its combining marks U+0483..U+0489)
        {0x2010, 0x2027}, {0x2030, 0x205E},  // dashes, quotes, bullets, per mille, primes
        {0x20A0, 0x20C0},                    // currency signs: the euro sign is U+20AC
    };
    for (const Range& range : ONE_CELL) {
        if (code >= range.first && code <= range.last) return true;
    }
    return false;
}

}  // namespace palancola
