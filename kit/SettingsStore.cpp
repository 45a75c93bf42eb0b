#include "kit/SettingsStore.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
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

// Whether a file that could not be read is damaged (what is there is no store: a folder or
// another file that is not a regular one, or one far too large) rather than kept from this
// process by the system (its folder or the file closed to the user, no file handle left, a
// failing disk): such a file may hold every setting whole, and is left as it is.
bool isDamage(const FileError& e) { return e.error() == 0 || e.error() == EISDIR || e.error() == EFBIG; }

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
// on the same settings) from the read of the file to its replacement, when the lock can
// be had within the patience given (none: one try). A file system without locks is
// written unlocked. A folder that cannot be opened is a FileError.
class FolderLock {
public:
    FolderLock(const std::string& folder, std::chrono::milliseconds patience) {
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) throw FileError("Cannot lock \"" + folder + "\": " + std::strerror(errno), errno);
        const auto until = std::chrono::steady_clock::now() + patience;
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            if (err == EINTR) continue;
            if (err == ENOLCK || err == EOPNOTSUPP || err == EINVAL) break;  // no locks here
            if (err != EWOULDBLOCK) {
                ::close(fd_);
                throw FileError("Cannot lock \"" + folder + "\": " + std::strerror(err), err);
            }
            if (std::chrono::steady_clock::now() >= until) {
                held_ = false;
                return;
            }
            std::this_thread::sleep_for(kLockRetry);
        }
        held_ = true;
    }
    ~FolderLock() { ::close(fd_); }  // closing lets the lock go
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False while another writer holds the folder.
    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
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

std::string SettingsStore::folderRefusal() {
    const std::string home = folder();
    if (home.empty()) return kNoHome;
    std::vector<std::string> own{home};
    if (folderOverride().empty()) own.insert(own.begin(), home.substr(0, home.find_last_of('/')));
    for (const auto& f : own)
        if (std::string why = foreignFolder(f); !why.empty()) return why;
    return "";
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
    struct stat st;
    if (::stat(path_.c_str(), &st) != 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) return;  // none yet
        return leaveUnread("Cannot read \"" + path_ + "\": " + std::strerror(err));  // a folder closed to the user
    }
    std::string text;
    try {
        text = Files::readText(path_, MAX_FILE_BYTES);
    } catch (const FileError& e) {
        if (!isDamage(e)) return leaveUnread(e.what());
        damage_ = e.what();
        return setAside();
    }
    int bad = decode(text, data_);
    disk_ = data_;
    if (bad == 0) return;
    bool foreign = text.compare(0, kFormat.size(), kFormat) == 0 && text.compare(0, kHeader.size(), kHeader) != 0;
    damage_ = foreign ? "\"" + path_ + "\" is a store of another version"
                      : std::to_string(bad) + (bad == 1 ? " line" : " lines") + " of \"" + path_ + "\" could not be read";
    setAside();
}

void SettingsStore::leaveUnread(std::string why) {
    unreadable_ = std::move(why);
    std::fprintf(stderr, "Settings not read, and left as they are: %s\n", unreadable_.c_str());
}

// The damaged file goes out of the way whole, and the readable values take its place, at
// the first write; a file that cannot be moved, or whose replacement cannot be written, is
// never written over.
void SettingsStore::setAside() {
    rewrite_ = true;
    attempt(std::chrono::milliseconds(0));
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
    for (const auto& [key, value] : changes) {
        pending_[key] = value;
        seen_.erase(key);  // noted afresh should it wait
        if (value) data_[key] = *value;
        else data_.erase(key);
    }
    const bool kept = attempt(std::chrono::milliseconds(0));
    if (kept && waiting()) noteFileAsChanged(changes);
    return kept;
}

// The file is read as it is (without the lock: a write replaces it whole, so what is read is
// one writer's whole file), and what it holds of each key changed is noted: another value
// there when the change is written was written by another game after this change was made.
void SettingsStore::noteFileAsChanged(const std::vector<SettingChange>& changes) {
    std::map<std::string, SettingValue> now = disk_;
    try {
        if (Files::exists(path_)) {
            now.clear();
            decode(Files::readText(path_, MAX_FILE_BYTES), now);
        }
    } catch (const FileError&) {
        now = disk_;  // what this store last read stands in
    }
    for (const auto& [key, value] : changes) seen_[key] = valueIn(now, key);
}

std::optional<SettingValue> SettingsStore::valueIn(const std::map<std::string, SettingValue>& record,
                                                   const std::string& key) {
    auto it = record.find(key);
    return it == record.end() ? std::nullopt : std::optional<SettingValue>(it->second);
}

std::vector<std::string> SettingsStore::waitingKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : pending_) keys.push_back(key);
    return keys;
}

bool SettingsStore::retry() {
    if (!writable_ || !waiting()) return true;
    return attempt(std::chrono::milliseconds(0));
}

bool SettingsStore::flush(std::chrono::milliseconds bound, const std::function<bool()>& meanwhile) {
    using Clock = std::chrono::steady_clock;
    if (!writable_ || !waiting()) return !waiting();
    const auto until = Clock::now() + bound;
    for (;;) {
        const auto left = std::max(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()),
                                   std::chrono::milliseconds(0));
        const auto patience = meanwhile ? std::min(left, std::chrono::milliseconds(FLUSH_STEP_MS)) : left;
        if (!attempt(patience)) return false;
        if (!waiting() || patience >= left) return !waiting();
        if (meanwhile()) return false;
    }
}

bool SettingsStore::attempt(std::chrono::milliseconds patience) {
    overtaken_.clear();
    foundAside_.clear();
    try {
        Files::createDirectories(folderPath());
        FolderLock lock(folderPath(), patience);
        if (!lock.held()) return true;  // it waits for the other writer
        write();
        return true;
    } catch (const FileError& e) {
        fail(e.what());
        return false;
    }
}

void SettingsStore::write() {
    bool damaged = false;
    auto record = current(damaged);
    std::vector<std::string> overtaken;
    for (const auto& [key, value] : pending_) {
        auto seen = seen_.find(key);
        if (seen != seen_.end() && valueIn(record, key) != seen->second) {
            // Another game's change, written while this one waited, stands; of the same
            // value, it is this game's choice too.
            if (valueIn(record, key) != value) overtaken.push_back(key);
            continue;
        }
        if (value) record[key] = *value;
        else record.erase(key);
    }
    // A damaged file goes aside only once what replaces it is on the disk whole: a write
    // that fails (a full disk, a limit on a file's size) leaves it where it was.
    std::string aside;
    const auto setAside = [&] { aside = moveDamagedAside(rewrite_ ? "damaged (" + damage_ + ")" : "found damaged"); };
    try {
        Files::writeText(path_, encode(record), damaged ? setAside : std::function<void()>());
    } catch (const FileError&) {
        // The damaged file goes back whole: its readable values are nowhere else on disk.
        if (!aside.empty() && !Files::exists(path_) && ::rename(aside.c_str(), path_.c_str()) != 0)
            std::fprintf(stderr, "Settings kept only as \"%s\": %s\n", aside.c_str(), std::strerror(errno));
        throw;
    }
    if (rewrite_) aside_ = aside;
    else foundAside_ = aside;
    data_ = disk_ = std::move(record);
    pending_.clear();
    seen_.clear();
    overtaken_ = std::move(overtaken);
    rewrite_ = false;
    lastError_.clear();
}

void SettingsStore::fail(const std::string& why) {
    lastError_ = why;
    std::fprintf(stderr, "Settings not saved: %s\n", why.c_str());
    // A damaged file not yet replaced stays where it is, and is not written over later.
    if (rewrite_) writable_ = false;
    rewrite_ = false;
    pending_.clear();
    seen_.clear();
    data_ = disk_;
}

// The file as another writer may have left it. With no file, what this store holds; a file
// that no longer reads whole is damaged (it goes aside as at opening, once its replacement
// is written), and its readable lines are taken over what this store holds. A file the
// system will not let this process read is a FileError: it is never written over unread.
std::map<std::string, SettingValue> SettingsStore::current(bool& damaged) {
    if (!Files::exists(path_)) return disk_;
    std::map<std::string, SettingValue> disk;
    try {
        if (decode(Files::readText(path_, MAX_FILE_BYTES), disk) == 0) return disk;
    } catch (const FileError& e) {
        if (!isDamage(e)) throw;
        disk.clear();
    }
    damaged = true;
    auto record = disk_;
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
