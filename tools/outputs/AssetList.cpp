/*
 * Merges the entries of the steps' records into one list sorted by path, then writes the manifest
 * and the checksum list from it. The constructor does the checking, so the two writers can count
 * on unique paths that each have a type. The manifest text is made first and handed to
 * checksums(), which digests it for the opening line.
 */
#include "AssetList.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "StepRecord.h"
#include "kit/Manifest.h"
#include "kit/Xxh64.h"

namespace fs = std::filesystem;

namespace outputs {

namespace {
constexpr const char* SOUND_FOLDER = "sound";
}  // namespace

AssetList::AssetList(const std::vector<std::string>& recordPaths, std::set<std::string> musicIds)
    : music_(std::move(musicIds)) {
    for (const auto& record : recordPaths) {
        try {
            // Only the paths matter here: the files are not read.
            auto listed = StepRecord::read(record, "");
            files_.insert(files_.end(), listed.entries().begin(), listed.entries().end());
        } catch (const kit::FileError& e) {
            throw std::runtime_error(std::string("a step's record does not read: ") + e.what());
        }
    }
    std::sort(files_.begin(), files_.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    // Sorting has put equal paths side by side, so comparing neighbours finds each duplicate.
    for (size_t i = 1; i < files_.size(); ++i)
        if (files_[i].path == files_[i - 1].path) throw std::runtime_error("two steps write " + files_[i].path);
    // manifest() dereferences typeOf without a test and relies on this check.
    for (const auto& f : files_)
        if (!typeOf(f.path)) throw std::runtime_error("no asset type for " + f.path);
}

std::set<std::string> AssetList::readIdList(const std::string& path) {
    std::set<std::string> ids;
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::string line;
    while (std::getline(in, line)) {
        line.erase(0, line.find_first_not_of(" \t"));
        // On a blank line the search returns npos, and npos + 1 wraps to 0, so the whole line is
        // erased. Dropping '\r' lets lists with Windows line ends match.
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty() && line[0] != '#') ids.insert(line);
    }
    return ids;
}

std::optional<kit::AssetType> AssetList::typeOf(const std::string& path) const {
    using kit::AssetType;
    fs::path p(path);
    std::string ext = p.extension().string();
    // The whole parent path is compared: "sound/a.ogg" is a sound, while "sound/x/a.ogg" falls
    // through and gets no type.
    if (p.parent_path() == SOUND_FOLDER) {
        if (ext != ".ogg") return std::nullopt;
        return music_.count(p.stem().string()) ? AssetType::MUSIC : AssetType::SOUND;
    }
    if (ext == ".png") return AssetType::IMAGE;
    if (ext == ".xml" || ext == ".txt") return AssetType::TEXT;
    if (ext.empty()) return AssetType::BINARY;
    return std::nullopt;
}

std::string AssetList::manifest() const {
    std::vector<kit::AssetData> records;
    for (const auto& f : files_) records.push_back({f.path, f.path, *typeOf(f.path)});
    return kit::Manifest::serialize(records);
}

std::string AssetList::checksums(const std::string& manifestText) const {
    const auto* bytes = reinterpret_cast<const uint8_t*>(manifestText.data());
    std::string out = kit::FileDigests::lineOf({kit::Xxh64::hex(bytes, manifestText.size()), manifestText.size(), MANIFEST});
    for (const auto& f : files_) out += kit::FileDigests::lineOf(f);
    return out;
}

}  // namespace outputs
