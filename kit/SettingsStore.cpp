#include "kit/SettingsStore.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <mutex>

#include "kit/Files.h"
#include "kit/System.h"

namespace kit {

namespace {

constexpr std::string_view kHeader = "kit-settings 1";
constexpr std::string_view kFormat = "kit-settings ";  // the header's start, whatever the version
constexpr const char* kAsideTag = "damaged";

std::string& folderOverride() {
    static std::string f;
    return f;
}

std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

bool unescape(std::string_view s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size()) return false;
        switch (s[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return false;
        }
    }
    return true;
}

std::string numberText(double d) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, end);
}

bool decodeLine(std::string_view line, std::map<std::string, SettingValue>& out) {
    size_t t1 = line.find('\t');
    if (t1 == std::string_view::npos) return false;
    size_t t2 = line.find('\t', t1 + 1);
    if (t2 != t1 + 2) return false;
    std::string key;
    if (!unescape(line.substr(0, t1), key)) return false;
    char kind = line[t1 + 1];
    std::string_view raw = line.substr(t2 + 1);
    SettingValue v;
    switch (kind) {
    case 'e':
        if (!raw.empty()) return false;
        break;
    case 'b':
        if (raw != "0" && raw != "1") return false;
        v = SettingValue(raw == "1");
        break;
    case 'n': {
        double d = 0;
        auto [ptr, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), d);
        if (ec != std::errc() || ptr != raw.data() + raw.size() || raw.empty()) return false;
        v = SettingValue(d);
        break;
    }
    case 's': {
        std::string s;
        if (!unescape(raw, s)) return false;
        v = SettingValue(std::move(s));
        break;
    }
    default: return false;
    }
    out[key] = std::move(v);
    return true;
}

} // namespace

std::shared_ptr<SettingsStore> SettingsStore::getLocal(const std::string& name) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<SettingsStore>> open;
    std::lock_guard guard(lock);
    std::string safe = name;
    for (char& c : safe)
        if (c == '/' || c == '\\') c = '_';
    if (safe.empty() || safe == "." || safe == "..") safe = "_" + safe;
    std::string path = folder() + "/" + safe;
    auto& slot = open[path];
    if (!slot) slot = std::make_shared<SettingsStore>(path);
    return slot;
}

void SettingsStore::setFolder(std::string f) { folderOverride() = std::move(f); }

std::string SettingsStore::folder() {
    if (!folderOverride().empty()) return folderOverride();
    const PackageInfo& p = System::package();
    std::string company = p.company.empty() ? "kit" : p.company;
    std::string file = p.fileName.empty() ? "app" : p.fileName;
    return System::userConfigFolder() + "/" + company + "/" + file;
}

SettingsStore::SettingsStore(std::string filePath) : path_(std::move(filePath)) {
    size_t slash = path_.find_last_of('/');
    Files::removeStaleTemporaries(slash == std::string::npos ? "." : slash == 0 ? "/" : path_.substr(0, slash));
    read();
}

void SettingsStore::read() {
    if (!Files::exists(path_)) return;  // none yet
    std::string text;
    try {
        text = Files::readText(path_, MAX_FILE_BYTES);
    } catch (const FileError& e) {
        damage_ = e.what();
        return setAside();
    }
    int bad = decode(text, data_);
    if (bad == 0) return;
    bool foreign = text.compare(0, kFormat.size(), kFormat) == 0 && text.compare(0, kHeader.size(), kHeader) != 0;
    damage_ = foreign ? "\"" + path_ + "\" is a store of another version"
                      : std::to_string(bad) + (bad == 1 ? " line" : " lines") + " of \"" + path_ + "\" could not be read";
    setAside();
}

// The damaged file goes out of the way whole, and the readable values take its place at
// once; a file that cannot be moved is never written over.
void SettingsStore::setAside() {
    try {
        aside_ = Files::moveAside(path_, kAsideTag);
    } catch (const FileError& e) {
        writable_ = false;
        std::fprintf(stderr, "Settings damaged (%s) and left as they are: %s\n", damage_.c_str(), e.what());
        return;
    }
    std::fprintf(stderr, "Settings damaged (%s); the file as it was is kept as \"%s\"\n", damage_.c_str(),
                 aside_.c_str());
    flush();
}

SettingValue SettingsStore::get(const std::string& key) const {
    auto it = data_.find(key);
    return it == data_.end() ? SettingValue() : it->second;
}

bool SettingsStore::set(const std::string& key, SettingValue value) {
    return change(key, std::move(value));
}

bool SettingsStore::remove(const std::string& key) { return change(key, std::nullopt); }

bool SettingsStore::change(const std::string& key, std::optional<SettingValue> value) {
    auto it = data_.find(key);
    std::optional<SettingValue> before = it == data_.end() ? std::nullopt : std::optional(it->second);
    auto put = [&](std::optional<SettingValue>& v) {
        if (v) data_[key] = std::move(*v);
        else data_.erase(key);
    };
    put(value);
    if (flush()) return true;
    put(before);  // what could not be written is not kept
    return false;
}

bool SettingsStore::flush() {
    if (!writable_) return false;
    try {
        size_t slash = path_.find_last_of('/');
        if (slash != std::string::npos && slash > 0) Files::createDirectories(path_.substr(0, slash));
        Files::writeText(path_, encode(data_));
        return true;
    } catch (const FileError& e) {
        std::fprintf(stderr, "Settings not saved: %s\n", e.what());
        return false;
    }
}

std::string SettingsStore::encode(const std::map<std::string, SettingValue>& data) {
    std::string out = std::string(kHeader) + "\n";
    for (const auto& [key, value] : data) {
        out += escape(key);
        if (value.isBool()) out += std::string("\tb\t") + (std::get<bool>(value.v_) ? "1" : "0");
        else if (value.isNumber()) out += "\tn\t" + numberText(std::get<double>(value.v_));
        else if (value.isText()) out += "\ts\t" + escape(value.text());
        else out += "\te\t";
        out += '\n';
    }
    return out;
}

int SettingsStore::decode(const std::string& text, std::map<std::string, SettingValue>& out) {
    if (text.empty()) return 0;
    std::string_view rest = text;
    int bad = 0;
    std::string_view first = rest.substr(0, rest.find('\n'));
    if (first == kHeader) {
        rest.remove_prefix(std::min(rest.size(), first.size() + 1));
    } else if (first.substr(0, kFormat.size()) == kFormat) {
        return 1;  // another version's store: not ours to read line by line
    } else {
        ++bad;  // the first line is lost, and the lines from it on are read as values
    }
    while (!rest.empty()) {
        size_t nl = rest.find('\n');
        // A line without its line feed was cut off: its value may have been cut short too.
        if (nl == std::string_view::npos) return bad + 1;
        if (!decodeLine(rest.substr(0, nl), out)) ++bad;
        rest.remove_prefix(nl + 1);
    }
    return bad;
}

} // namespace kit
