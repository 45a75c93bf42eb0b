// Save slots and data files on disk, in-place zlib compression, and the play clock.
// A slot is a file in "./saves" named after the slot; every write goes to a temporary
// file first and is renamed over the old one, so an interrupted save loses nothing.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "Main.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* TEMP_SUFFIX = ".saving";

bool isTempName(const std::string& name) {
    std::string_view s(name), t(TEMP_SUFFIX);
    return s.size() > t.size() && s.substr(s.size() - t.size()) == t;
}

void writeWhole(const fs::path& path, const kit::ByteArray& bytes) {
    fs::path temp = path;
    temp += TEMP_SUFFIX;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw SaveError("Cannot write " + path.string());
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.length()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            fs::remove(temp, ignored);
            throw SaveError("Cannot write " + path.string());
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw SaveError("Cannot write " + path.string() + ": " + ec.message());
    }
}

kit::ByteArray readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SaveError("Cannot read " + path.string());
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw SaveError("Cannot read " + path.string());
    return kit::ByteArray(std::move(bytes));
}

void ensureFolder(const char* dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) throw SaveError(std::string("Cannot create the folder ") + dir);
}

fs::path slotPath(const std::string& name) {
    if (!Main::isValidSlotName(name)) throw SaveError("Invalid save name \"" + name + "\"");
    return fs::path(Main::SAVES_DIR) / name;
}

fs::path dataPath(const std::string& name) {
    if (!Main::isValidSlotName(name)) throw SaveError("Invalid data file name \"" + name + "\"");
    return fs::path(Main::DATA_DIR) / name;
}

} // namespace

bool Main::isValidSlotName(const std::string& name) {
    if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
    if (isTempName(name)) return false;
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 32 || c == 127) return false;
    return true;
}

void Main::saveFile(const std::string& name, const kit::ByteArray& bytes) {
    fs::path path = slotPath(name);
    ensureFolder(SAVES_DIR);
    writeWhole(path, bytes);
}

kit::ByteArray Main::loadFile(const std::string& name) { return readWhole(slotPath(name)); }

bool Main::saveExists(const std::string& name) {
    if (!isValidSlotName(name)) return false;
    std::error_code ec;
    return fs::is_regular_file(fs::path(SAVES_DIR) / name, ec);
}

std::vector<std::string> Main::listSaves() {
    std::error_code ec;
    if (!fs::is_directory(SAVES_DIR, ec)) return {};
    // Modification times are taken once, so a file that vanishes meanwhile cannot break the sort.
    std::vector<std::pair<std::string, fs::file_time_type>> entries;
    for (fs::directory_iterator it(SAVES_DIR, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (isTempName(name)) continue;
        std::error_code tec;
        auto t = fs::last_write_time(it->path(), tec);
        entries.emplace_back(name, tec ? fs::file_time_type::min() : t);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::string> names;
    for (auto& e : entries) names.push_back(e.first);
    return names;
}

int Main::compareDate(const std::string& a, const std::string& b) {
    auto ta = fs::last_write_time(slotPath(a));
    auto tb = fs::last_write_time(slotPath(b));
    if (ta > tb) return -1;
    return ta == tb ? 0 : 1;
}

void Main::saveData(const std::string& name, const kit::ByteArray& bytes) {
    fs::path path = dataPath(name);
    ensureFolder(DATA_DIR);
    writeWhole(path, bytes);
}

std::optional<kit::ByteArray> Main::loadData(const std::string& name) {
    fs::path path = dataPath(name);
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    return readWhole(path);
}

void Main::saveBytes(const std::string& path, const kit::ByteArray& bytes) { writeWhole(path, bytes); }

kit::ByteArray Main::loadBytes(const std::string& path) { return readWhole(path); }

std::string Main::getDir(const std::string& name) { return "./" + name; }

void Main::compress(kit::ByteArray& bytes) { bytes.compress(); }

void Main::uncompress(kit::ByteArray& bytes) {
    if (bytes.uncompress()) bytes.setPosition(0);
}

double Main::getTime() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double Main::getPlayTime() { return getTime() - stTime + loadTime; }
