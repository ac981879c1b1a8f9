// Lists of keys in tests, characters and special keys mixed:
// keyList({'a', 0xE8, Key::left}); a failing check prints each key by its
// name or its code point.
#pragma once
#include <initializer_list>
#include <ostream>
#include <vector>

#include "terminal/keys.h"

namespace palancola {

struct TestKey {
    Key key;
    TestKey(Key special) : key(special) {}
    TestKey(char32_t character) : key(characterKey(character)) {}
};

inline std::vector<Key> keyList(std::initializer_list<TestKey> keys) {
    std::vector<Key> list;
    for (TestKey k : keys) list.push_back(k.key);
    return list;
}

inline void PrintTo(Key key, std::ostream* out) {
    static const char* const names[] = {"home", "end", "left", "right", "up", "down", "forwardDelete", "notACharacter"};
    if (typesCharacter(key))
        *out << "U+" << std::hex << static_cast<unsigned long>(keyCharacter(key)) << std::dec;
    else
        *out << names[keyCharacter(key) - keyCharacter(Key::home)];
}

}  // namespace palancola
