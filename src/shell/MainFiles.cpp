// Save slots and data files on disk, in-place zlib compression, and the play clock.
// A slot is a file in "./saves" named after the slot. Every write goes through
// kit::Files, which writes a temporary file, flushes it to the disk and renames it over
// the old one, so an interrupted save loses nothing, whether by a crash or a power cut.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "kit/CompressedFile.h"
#include "kit/Files.h"
#include "shell/KeptAutosaves.h"
#include "shell/Main.h"
#include "shell/SaveSlots.h"

namespace fs = std::filesystem;

namespace {

// No file the game reads back whole may be larger than what it would ever inflate: a
// saved game is far smaller, and a damaged or hostile one is refused before it is read.
constexpr size_t MAX_FILE_BYTES = kit::ByteArray::MAX_INFLATED;

void writeWhole(const std::string& path, const kit::ByteArray& bytes) {
    try {
        kit::Files::writeBytes(path, bytes);
    } catch (const kit::FileError& e) {
        throw SaveError(e.what(), e.error());
    }
}

kit::ByteArray readWhole(const std::string& path) {
    try {
        return kit::Files::readBytes(path, MAX_FILE_BYTES);
    } catch (const kit::FileError& e) {
        throw SaveError(e.what(), e.error());
    }
}

void ensureFolder(const char* dir) {
    try {
        kit::Files::createDirectories(dir);
    } catch (const kit::FileError& e) {
        throw SaveError(e.what(), e.error());
    }
}

std::string slotPath(const std::string& name) {
    if (!Main::isValidSlotName(name)) throw SaveError("Invalid save name \"" + name + "\"");
    return std::string(Main::SAVES_DIR) + "/" + name;
}

std::string dataPath(const std::string& name) {
    if (!Main::isValidSlotName(name)) throw SaveError("Invalid data file name \"" + name + "\"");
    return std::string(Main::DATA_DIR) + "/" + name;
}

} // namespace

bool Main::isValidSlotName(const std::string& name) {
    if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
    if (kit::Files::isTemporaryName(name)) return false;
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 32 || c == 127) return false;
    return true;
}

void Main::saveFile(const std::string& name, const kit::ByteArray& bytes) {
    std::string path = slotPath(name);
    ensureFolder(SAVES_DIR);
    writeWhole(path, bytes);
}

bool Main::saveNewFile(const std::string& name, const kit::ByteArray& bytes) {
    std::string path = slotPath(name);
    ensureFolder(SAVES_DIR);
    try {
        return kit::Files::writeNewBytes(path, bytes);
    } catch (const kit::FileError& e) {
        throw SaveError(e.what(), e.error());
    }
}

kit::ByteArray Main::loadFile(const std::string& name) { return readWhole(slotPath(name)); }

std::unique_ptr<kit::CompressedFile> Main::openSave(const std::string& name) {
    try {
        const auto links = KeptAutosaves::isKept(name) ? kit::Files::Links::Refuse : kit::Files::Links::Follow;
        return std::make_unique<kit::CompressedFile>(slotPath(name), MAX_FILE_BYTES, kit::ByteArray::MAX_INFLATED, links);
    } catch (const kit::FileError& e) {
        throw SaveError(e.what(), e.error());
    }
}

bool Main::saveExists(const std::string& name) {
    if (!isValidSlotName(name)) return false;
    std::error_code ec;
    return fs::is_regular_file(fs::path(SAVES_DIR) / name, ec);
}

std::vector<std::string> Main::listSaves() {
    std::error_code ec;
    if (!fs::is_directory(SAVES_DIR, ec)) return {};
    kit::Files::removeStaleTemporaries(SAVES_DIR);
    SaveSlots slots = SaveSlots::ofFolder();
    while (!slots.listMore()) {
    }
    return slots.names();
}

int Main::compareDate(const std::string& a, const std::string& b) {
    auto ta = fs::last_write_time(slotPath(a));
    auto tb = fs::last_write_time(slotPath(b));
    if (ta > tb) return -1;
    return ta == tb ? 0 : 1;
}

void Main::saveData(const std::string& name, const kit::ByteArray& bytes) {
    std::string path = dataPath(name);
    ensureFolder(DATA_DIR);
    writeWhole(path, bytes);
}

std::optional<kit::ByteArray> Main::loadData(const std::string& name) {
    std::string path = dataPath(name);
    if (!kit::Files::exists(path)) return std::nullopt;
    return readWhole(path);
}

void Main::saveBytes(const std::string& path, const kit::ByteArray& bytes) { writeWhole(path, bytes); }

kit::ByteArray Main::loadBytes(const std::string& path) { return readWhole(path); }

std::string Main::getDir(const std::string& name) { return "./" + name; }

// Saved games are written in the frame that asks for them (a checkpoint, leaving a place),
// so the fastest level: a late game's two megabytes deflate in a fraction of the time the
// default takes, into a file about a third larger.
void Main::compress(kit::ByteArray& bytes) { bytes.compress(kit::ByteArray::FASTEST); }

void Main::uncompress(kit::ByteArray& bytes) {
    if (bytes.uncompress()) bytes.setPosition(0);
}

double Main::getTime() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double Main::getPlayTime() { return getTime() - stTime + loadTime; }
