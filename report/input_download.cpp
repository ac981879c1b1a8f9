// The input of the run on the page itself: a data: link that downloads the
// case file, or the dialogue's answers, without any request, so that a
// checker can run the calculation again to the same bits.
#include "report/html.h"
#include "report/parts.h"

namespace palancola {

// RFC 4648 base64, with its padding.
static std::string base64(std::string_view bytes) {
    static const char DIGITS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        unsigned long group = static_cast<unsigned long>(static_cast<unsigned char>(bytes[i])) << 16;
        if (left > 1) group |= static_cast<unsigned long>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (left > 2) group |= static_cast<unsigned char>(bytes[i + 2]);
        text += DIGITS[(group >> 18) & 63];
        text += DIGITS[(group >> 12) & 63];
        text += left > 1 ? DIGITS[(group >> 6) & 63] : '=';
        text += left > 2 ? DIGITS[group & 63] : '=';
    }
    return text;
}

std::string inputDownload(const std::string& name, std::string_view bytes, const std::string& command) {
    if (bytes.empty()) return "";
    std::string html = "<p class=\"run\" id=\"input-download\">";
    appendEscaped(html, "Dati di ingresso di questo calcolo: ");
    html += "<a download=\"";
    appendEscaped(html, name);
    html += "\" href=\"data:text/plain;charset=utf-8;base64,";
    html += base64(bytes);
    html += "\">";
    appendEscaped(html, name);
    html += "</a>. ";
    appendEscaped(html, "Eseguendo ");
    html += "<code>";
    appendEscaped(html, command);
    html += "</code>";
    appendEscaped(html, " si riottengono questi stessi numeri, bit per bit.");
    html += "</p>\n";
    return html;
}

}  // namespace palancola
