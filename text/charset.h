// The terminal's characters: UTF-8, or one byte each. A character's code is
// its byte on an 8-bit terminal and its Unicode code point on a UTF-8 one.
#pragma once
#include <string>

namespace palancola {

// Whether the locale variables name UTF-8: the first of LC_ALL, LC_CTYPE and
// LANG that is set and not empty decides. "C" and "POSIX" mean 8-bit bytes
// (ASCII, and bytes 128 to 255 taken as characters of their own, as before);
// a name with a character set ("it_IT.ISO-8859-1", "C.UTF-8") says which;
// a name without one, or no variable at all, is taken as UTF-8. Nothing
// else of the locale is used, and the program's own locale stays "C".
bool localeIsUtf8(const char* lcAll, const char* lcCtype, const char* lang);
// The same for the program's own environment.
bool terminalIsUtf8();

// Appends the bytes of the character with the given code.
void appendCharacter(std::string& bytes, char32_t code, bool utf8);

// Whether the line editor takes the character: one it can be sure the
// terminal shows in exactly one cell. On an 8-bit terminal that is every
// code from 32 to 255. On a UTF-8 terminal: ASCII from 32 to 126, the Latin,
// Greek and Cyrillic letters and signs from U+00A0 to U+052F except the
// combining marks, the punctuation from U+2010 to U+2027 and U+2030 to
// U+205E, and the currency signs from U+20A0 to U+20C0. Every other
// character (combining marks, CJK and other wide characters, emoji, scripts
// whose cells cannot be counted without the terminal's own tables) is
// refused.
bool showsInOneCell(char32_t code, bool utf8);

}  // namespace palancola
