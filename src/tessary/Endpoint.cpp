#include "tessary/Endpoint.h"

#include <algorithm>
#include <cctype>

#include "kit/Files.h"
#include "kit/SettingsStore.h"
#include "shell/Main.h"

namespace tessary {

namespace {
constexpr const char* HTTP = "http://";
constexpr const char* HTTPS = "https://";
constexpr const char* LOOPBACK_NAME = "localhost";
constexpr const char* LOOPBACK_V6 = "[::1]";
constexpr int LOOPBACK_FIRST_OCTET = 127, OCTETS = 4, OCTET_MAX = 255, OCTET_DIGITS = 3;
// An address is one short line: a larger file names none, and is not read past this.
constexpr size_t MOST_HOST_FILE_BYTES = 4096;

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool isOrigin(const std::string& s) {
    bool schemeOk = startsWith(s, HTTP) || startsWith(s, HTTPS);
    bool plain = std::none_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) || std::iscntrl(c); });
    return schemeOk && plain && s.find("://") + 3 < s.size();
}

// The host of an origin, lower-case, without user part or port ("[::1]" keeps its brackets).
std::string hostOf(const std::string& origin) {
    size_t start = origin.find("://") + 3;
    std::string authority = origin.substr(start, origin.find_first_of("/?#", start) - start);
    size_t at = authority.rfind('@');
    if (at != std::string::npos) authority = authority.substr(at + 1);
    std::string host = authority;
    if (!host.empty() && host[0] == '[')
        host = host.substr(0, host.find(']') + 1);
    else
        host = host.substr(0, host.find(':'));
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    return host;
}

// 127.x.x.x written as four decimal octets.
bool isLoopbackV4(const std::string& host) {
    int octets = 0, value = 0, digits = 0, first = -1;
    for (size_t i = 0; i <= host.size(); ++i) {
        if (i == host.size() || host[i] == '.') {
            if (digits == 0 || value > OCTET_MAX) return false;
            if (++octets == 1) first = value;
            value = digits = 0;
        } else if (std::isdigit(static_cast<unsigned char>(host[i])) && digits < OCTET_DIGITS) {
            value = value * 10 + (host[i] - '0');
            ++digits;
        } else {
            return false;
        }
    }
    return octets == OCTETS && first == LOOPBACK_FIRST_OCTET;
}

// The address file's text: the settings folder's, or else the one earlier versions kept in
// the data folder. None when neither is there; an unreadable one names no address either.
std::optional<std::string> hostText() {
    const std::string file = Endpoint::hostFile();
    try {
        if (kit::Files::exists(file)) return kit::Files::readText(file, MOST_HOST_FILE_BYTES);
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
    std::string host = hostOf(origin);
    return host == LOOPBACK_NAME || host == LOOPBACK_V6 || isLoopbackV4(host);
}

std::string Endpoint::hostFile() { return kit::SettingsStore::folder() + "/" + CONFIG_FILE; }

Endpoint::Address Endpoint::address() {
    std::optional<std::string> file = hostText();
    if (!file) return {};
    std::string text = *file;
    text = text.substr(0, text.find_first_of("\r\n"));
    auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    while (!text.empty() && text.back() == '/') text.pop_back();
    if (!isOrigin(text)) return {};
    if (startsWith(text, HTTP) && !isLoopback(text)) return {State::PlainHttp, ""};
    return {State::Usable, text};
}

} // namespace tessary
