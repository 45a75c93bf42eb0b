#include "kit/SettingsStore.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "kit/Files.h"
#include "kit/System.h"

namespace kit {

namespace {

constexpr std::string_view kHeader = "kit-settings 1";
constexpr std::string_view kFormat = "kit-settings ";  // the header's start, whatever the version
constexpr const char* kAsideTag = "damaged";
constexpr const char* kNoHome = "no home folder is known for this user, so there is nowhere to keep them";
constexpr auto kLockRetry = std::chrono::milliseconds(2);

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

// Why a folder is not to be trusted with a store: it belongs to another user. "" when it
// is the user's, or not there yet (it will be made the user's).
std::string foreignFolder(const std::string& folder) {
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0 || st.st_uid == ::geteuid()) return "";
    return "the folder \"" + folder + "\" belongs to another user";
}

// A store's folder locked against the other writers of the store (another game running
// on the same settings) from the read of the file to its replacement. A file system
// without locks is written unlocked. One that stays locked for LOCK_WAIT_MS (a writer
// stopped mid-write) is a FileError.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder) {
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) throw FileError("Cannot lock \"" + folder + "\": " + std::strerror(errno), errno);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(SettingsStore::LOCK_WAIT_MS);
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            if (err == EINTR) continue;
            if (err == ENOLCK || err == EOPNOTSUPP || err == EINVAL) return;  // no locks here
            if (err != EWOULDBLOCK || std::chrono::steady_clock::now() >= until) {
                ::close(fd_);
                throw FileError("Cannot lock \"" + folder + "\": " + std::strerror(err), err);
            }
            std::this_thread::sleep_for(kLockRetry);
        }
    }
    ~FolderLock() { ::close(fd_); }  // closing lets the lock go
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace

std::shared_ptr<SettingsStore> SettingsStore::getLocal(const std::string& name) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<SettingsStore>> open;
    std::lock_guard guard(lock);
    std::string safe = name;
    for (char& c : safe)
        if (c == '/' || c == '\\') c = '_';
    if (safe.empty() || safe == "." || safe == "..") safe = "_" + safe;
    const std::string home = folder();
    std::string path = home.empty() ? "" : home + "/" + safe;
    auto& slot = open[path];
    if (slot) return slot;
    std::vector<std::string> own{home};
    // The company's folder was made for the application's too: another user's would let
    // that user swap the application's folder.
    if (folderOverride().empty() && !home.empty()) own.insert(own.begin(), home.substr(0, home.find_last_of('/')));
    slot = std::shared_ptr<SettingsStore>(new SettingsStore(path, own));
    return slot;
}

void SettingsStore::setFolder(std::string f) { folderOverride() = std::move(f); }

std::string SettingsStore::folder() {
    if (!folderOverride().empty()) return folderOverride();
    const std::string config = System::userConfigFolder();
    if (config.empty()) return "";
    const PackageInfo& p = System::package();
    std::string company = p.company.empty() ? "kit" : p.company;
    std::string file = p.fileName.empty() ? "app" : p.fileName;
    return config + "/" + company + "/" + file;
}

SettingsStore::SettingsStore(std::string filePath) : SettingsStore(filePath, {}) {}

SettingsStore::SettingsStore(std::string filePath, const std::vector<std::string>& ownFolders)
    : path_(std::move(filePath)) {
    if (path_.empty()) {
        refuse(kNoHome);
        return;
    }
    std::vector<std::string> own = ownFolders;
    own.push_back(folderPath());
    for (const auto& f : own) {
        if (std::string why = foreignFolder(f); !why.empty()) {
            refuse(why);
            return;
        }
    }
    Files::removeStaleTemporaries(folderPath());
    narrow();
    read();
}

std::string SettingsStore::folderPath() const {
    size_t slash = path_.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path_.substr(0, slash);
}

void SettingsStore::refuse(std::string why) {
    refusal_ = lastError_ = std::move(why);
    writable_ = false;
    std::fprintf(stderr, "Settings neither read nor saved: %s\n", refusal_.c_str());
}

// A store written before its files were kept private may hold a login readable by all.
void SettingsStore::narrow() {
    try {
        Files::makePrivate(folderPath());
        Files::makePrivate(path_);
    } catch (const FileError& e) {
        std::fprintf(stderr, "Settings left readable by others: %s\n", e.what());
    }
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
        aside_ = moveDamagedAside("damaged (" + damage_ + ")");
    } catch (const FileError& e) {
        writable_ = false;
        lastError_ = e.what();
        std::fprintf(stderr, "Settings damaged (%s) and left as they are: %s\n", damage_.c_str(), e.what());
        return;
    }
    update({});
}

// Moves the damaged file aside under a name of its own, closed to others, and answers that
// name; a FileError when it cannot be moved.
std::string SettingsStore::moveDamagedAside(const std::string& how) {
    std::string aside = Files::moveAside(path_, kAsideTag);
    std::fprintf(stderr, "Settings %s; the file as it was is kept as \"%s\"\n", how.c_str(), aside.c_str());
    try {
        Files::makePrivate(aside);  // it may hold a login as much as the store did
    } catch (const FileError& e) {
        std::fprintf(stderr, "Settings kept aside readable by others: %s\n", e.what());
    }
    return aside;
}

SettingValue SettingsStore::get(const std::string& key) const {
    auto it = data_.find(key);
    return it == data_.end() ? SettingValue() : it->second;
}

bool SettingsStore::set(const std::string& key, SettingValue value) { return update({{key, std::move(value)}}); }

bool SettingsStore::remove(const std::string& key) { return update({{key, std::nullopt}}); }

bool SettingsStore::update(const std::vector<SettingChange>& changes) {
    if (!writable_) return false;  // lastError_ says why since the store was opened
    try {
        Files::createDirectories(folderPath());
        FolderLock lock(folderPath());
        auto record = current();
        for (const auto& [key, value] : changes) {
            if (value) record[key] = *value;
            else record.erase(key);
        }
        Files::writeText(path_, encode(record));
        data_ = std::move(record);
        lastError_.clear();
        return true;
    } catch (const FileError& e) {
        lastError_ = e.what();
        std::fprintf(stderr, "Settings not saved: %s\n", e.what());
        return false;
    }
}

// The file as another writer may have left it. With no file, what this store holds; a file
// that no longer reads whole goes aside as at opening (a FileError when it cannot), and
// its readable lines are taken over what this store holds.
std::map<std::string, SettingValue> SettingsStore::current() {
    if (!Files::exists(path_)) return data_;
    std::map<std::string, SettingValue> disk;
    try {
        if (decode(Files::readText(path_, MAX_FILE_BYTES), disk) == 0) return disk;
    } catch (const FileError&) {
        disk.clear();
    }
    moveDamagedAside("found damaged");
    auto record = data_;
    for (auto& [key, value] : disk) record[key] = std::move(value);
    return record;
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
