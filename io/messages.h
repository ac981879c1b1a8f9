// The messages of standard error in the user's language, as GNU tools give
// them: the locale's LC_MESSAGES (or LANGUAGE) picks the catalog, and a
// message without one stays as the program writes it, in English. A
// message is a whole sentence with its places marked, so that a translator
// can put the words in the order of their language.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace palancola {

// Takes the user's LC_MESSAGES (nothing else of the locale: numbers stay
// written with a point) and finds the program's catalogs: beside the
// executable, in locale/, when it runs from its build folder, else in
// share/locale of the prefix it is installed under.
void useMessageLanguage();

// The message in the user's language; the English text itself when there
// is no translation or no language was taken.
const char* tr(const char* english);
// The singular or the plural of a message for count, as the language has them.
const char* trn(const char* singular, const char* plural, unsigned long count);

// The pattern with its places filled: each "%s" takes the next value,
// "%2$s" the second, whatever its place; "%%" is a percent sign.
std::string placed(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace palancola
