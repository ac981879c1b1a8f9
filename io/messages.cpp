#include "io/messages.h"

#include <libintl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <vector>

namespace palancola {

static const char* const TEXT_DOMAIN = "palancola";

// The folder of the running executable, without its last slash; empty when
// /proc cannot tell it.
static std::string executableFolder() {
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
    const std::string text(path.data(), static_cast<std::size_t>(length));
    return text.substr(0, text.rfind('/'));
}

static bool isFolder(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

void useMessageLanguage() {
    std::setlocale(LC_MESSAGES, "");
    const std::string folder = executableFolder();
    if (folder.empty()) return;
    const std::string built = folder + "/locale";
    const std::string catalogs = isFolder(built) ? built : folder + "/../share/locale";
    bindtextdomain(TEXT_DOMAIN, catalogs.c_str());
    // The catalog is UTF-8, and so are the messages whatever LC_CTYPE says:
    // the program keeps the C locale for everything but the messages.
    bind_textdomain_codeset(TEXT_DOMAIN, "UTF-8");
    // The reasons of failures (strerror) come from the C library's own
    // catalog: in UTF-8 too, so that an accent does not become "?".
    bind_textdomain_codeset("libc", "UTF-8");
}

const char* tr(const char* english) { return dgettext(TEXT_DOMAIN, english); }

const char* trn(const char* singular, const char* plural, unsigned long count) {
    return dngettext(TEXT_DOMAIN, singular, plural, count);
}

std::string placed(std::string_view pattern, std::initializer_list<std::string_view> values) {
    const std::string_view* const value = values.begin();
    std::string text;
    std::size_t next = 0;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern[at] != '%' || at + 1 == pattern.size()) {
            text += pattern[at];
            continue;
        }
        std::size_t end = at + 1;
        std::size_t number = 0;
        while (end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9')
            number = number * 10 + static_cast<std::size_t>(pattern[end++] - '0');
        const bool positional =
            number > 0 && end + 1 < pattern.size() && pattern[end] == '$' && pattern[end + 1] == 's';
        if (pattern[at + 1] == '%') {
            text += '%';
            at += 1;
        } else if (pattern[at + 1] == 's' && next < values.size()) {
            text += value[next++];
            at += 1;
        } else if (positional && number <= values.size()) {
            text += value[number - 1];
            at = end + 1;
        } else {
            text += '%';  // no place: as it is written
        }
    }
    return text;
}

}  // namespace palancola
