#include "tessary/Endpoint.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "kit/Files.h"
#include "kit/SettingsStore.h"
#include "kit/URLParts.h"
#include "shell/Main.h"

namespace tessary {

namespace {
constexpr const char* HTTP = "http://";
constexpr const char* HTTPS = "https://";
// This machine, as the transfer's own parser names it.
constexpr const char* LOOPBACK_HOSTS[] = {"127.0.0.1", "[::1]", "localhost"};
// An address is one short line: a larger file names none, and is not read past this.
constexpr size_t MOST_HOST_FILE_BYTES = 4096;

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";  // some editors begin a UTF-8 file with it

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool isOrigin(const std::string& s) {
    bool schemeOk = startsWith(s, HTTP) || startsWith(s, HTTPS);
    bool plain = std::none_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) || std::iscntrl(c); });
    return schemeOk && plain && s.find("://") + 3 < s.size();
}

std::string lowerCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The scheme in lower case ("HTTPS://example.org" is https://example.org), the rest as written.
std::string lowerScheme(std::string s) {
    const size_t end = s.find("://");
    if (end == std::string::npos) return s;
    return lowerCase(s.substr(0, end)) + s.substr(end);
}

// The address file's text: the settings folder's, or else the one earlier versions kept in
// the data folder. None when neither is there; an unreadable one names no address either.
std::optional<std::string> hostText() {
    const std::string file = Endpoint::hostFile();
    try {
        if (!file.empty() && kit::Files::exists(file)) return kit::Files::readText(file, MOST_HOST_FILE_BYTES);
        auto old = Main::loadData(Endpoint::CONFIG_FILE);
        if (!old || old->length() > MOST_HOST_FILE_BYTES) return std::nullopt;
        return old->toString();
    } catch (const kit::FileError&) {  // a folder, a FIFO, a file too long for an address
        return std::nullopt;
    } catch (const SaveError&) {  // the same, in the data folder
        return std::nullopt;
    }
}
} // namespace

bool Endpoint::isLoopback(const std::string& origin) {
    if (!isOrigin(origin)) return false;
    auto parts = kit::URLParts::parse(origin);
    // A user part is where parsers part ways ("http://evil\@localhost" is localhost to the
    // transfer and evil to a browser): an address with one names no host for certain.
    if (!parts || !parts->user.empty() || !parts->password.empty() || !parts->zone.empty()) return false;
    std::string host = lowerCase(parts->host);
    return std::any_of(std::begin(LOOPBACK_HOSTS), std::end(LOOPBACK_HOSTS),
                       [&host](const char* loopback) { return host == loopback; });
}

std::string Endpoint::hostFile() {
    // A folder refused for the settings (another user's) is not trusted with the address
    // the login goes to either.
    if (!kit::SettingsStore::folderRefusal().empty()) return "";
    return kit::SettingsStore::folder() + "/" + CONFIG_FILE;
}

Endpoint::Address Endpoint::address() {
    std::optional<std::string> file = hostText();
    if (!file) return {};
    std::string text = *file;
    if (text.compare(0, BYTE_ORDER_MARK.size(), BYTE_ORDER_MARK) == 0) text.erase(0, BYTE_ORDER_MARK.size());
    text = text.substr(0, text.find_first_of("\r\n"));
    auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    while (!text.empty() && text.back() == '/') text.pop_back();
    text = lowerScheme(text);
    if (!isOrigin(text)) return {};
    if (startsWith(text, HTTP) && !isLoopback(text)) return {State::PlainHttp, ""};
    return {State::Usable, text};
}

} // namespace tessary
