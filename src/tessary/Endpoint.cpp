#include "Endpoint.h"

#include <algorithm>
#include <cctype>

#include "Main.h"

namespace tessary {

namespace {
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool isOrigin(const std::string& s) {
    bool schemeOk = startsWith(s, "http://") || startsWith(s, "https://");
    bool plain = std::none_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) || std::iscntrl(c); });
    return schemeOk && plain && s.find("://") + 3 < s.size();
}
} // namespace

std::optional<std::string> Endpoint::origin() {
    std::optional<kit::ByteArray> file;
    try {
        file = Main::loadData(CONFIG_FILE);
    } catch (const SaveError&) {
        return std::nullopt;  // an unreadable file names no address either
    }
    if (!file) return std::nullopt;
    std::string text = file->toString();
    text = text.substr(0, text.find_first_of("\r\n"));
    auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    while (!text.empty() && text.back() == '/') text.pop_back();
    if (!isOrigin(text)) return std::nullopt;
    return text;
}

std::optional<std::string> Endpoint::databaseUrl(const std::string& pathAndQuery) {
    auto o = origin();
    if (!o) return std::nullopt;
    return *o + DATABASE_FOLDER + pathAndQuery;
}

std::optional<std::string> Endpoint::siteUrl(const std::string& page) {
    auto o = origin();
    if (!o) return std::nullopt;
    return *o + SITE_FOLDER + page;
}

} // namespace tessary
