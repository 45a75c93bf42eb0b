#include "kit/SettingsStore.h"

#include <charconv>
#include <cstdio>
#include <mutex>

#include "kit/Files.h"
#include "kit/System.h"

namespace kit {

namespace {

constexpr const char* kHeader = "kit-settings 1";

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
    std::string text;
    try {
        text = Files::readText(path_);
    } catch (const FileError&) {
        return;  // none yet
    }
    if (!decode(text, data_)) data_.clear();
}

SettingValue SettingsStore::get(const std::string& key) const {
    auto it = data_.find(key);
    return it == data_.end() ? SettingValue() : it->second;
}

bool SettingsStore::set(const std::string& key, SettingValue value) {
    data_[key] = std::move(value);
    return flush();
}

bool SettingsStore::remove(const std::string& key) {
    data_.erase(key);
    return flush();
}

bool SettingsStore::flush() {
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

bool SettingsStore::decode(const std::string& text, std::map<std::string, SettingValue>& out) {
    std::map<std::string, SettingValue> result;
    std::string_view rest = text;
    size_t nl = rest.find('\n');
    if (nl == std::string_view::npos || rest.substr(0, nl) != kHeader) return false;
    rest.remove_prefix(nl + 1);
    while (!rest.empty()) {
        nl = rest.find('\n');
        if (nl == std::string_view::npos) return false;  // a cut-off last line
        if (!decodeLine(rest.substr(0, nl), result)) return false;
        rest.remove_prefix(nl + 1);
    }
    out = std::move(result);
    return true;
}

} // namespace kit
