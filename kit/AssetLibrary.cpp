/*
 * Resolves asset ids to files under one folder and turns those files into bytes, text, pictures or
 * sounds. The constructor fills two maps from the manifest, and the const lookups then only read
 * them. Bytes, text and pictures share one checked read that throws on failure, while sounds take
 * their own path, where an unreadable file becomes a silent sound. Nothing is cached here, so a
 * repeated request goes back to the file.
 */
#include "kit/AssetLibrary.h"

#include "kit/Assets.h"
#include "kit/BitmapData.h"
#include "kit/Files.h"
#include "kit/Manifest.h"
#include "kit/Sound.h"

namespace kit {

// The base class is initialised before the members, so the message is built from id and file
// before they are moved away.
AssetError::AssetError(std::string id, std::string file, const std::string& reason)
    : std::runtime_error("The asset \"" + id + "\" (file \"" + file + "\") cannot be read: " + reason),
      id_(std::move(id)),
      file_(std::move(file)) {}

AssetLibrary::AssetLibrary(std::string folder, std::shared_ptr<const FileDigests> digests)
    : folder_(std::move(folder)), digests_(std::move(digests)) {
    // Without the empty case the path would become "/manifest", at the root of the file system.
    std::string file = folder_.empty() ? MANIFEST : folder_ + "/" + MANIFEST;
    if (digests_) digests_->refuseLinks(file);
    ByteArray bytes;
    try {
        bytes = Files::readBytes(file);
    } catch (const FileError&) {
        Assets::log("Warning: Could not load asset manifest");
        return;
    }
    // Both digest calls stand outside the try blocks, so a failed check leaves the constructor
    // instead of ending as a logged warning.
    if (digests_) digests_->checkBytes(file, bytes.data(), bytes.length());
    std::string text = bytes.toString();
    // An empty manifest leaves the library empty without a warning.
    if (text.empty()) return;
    try {
        for (AssetData& r : Manifest::parse(text)) {
            // Both maps are filled together, so an id has a path exactly when it has a type; a
            // repeated id keeps its last entry.
            paths_[r.id] = std::move(r.path);
            types_[r.id] = r.type;
        }
    } catch (const ManifestError&) {
        Assets::log("Warning: Could not load asset manifest");
    }
}

bool AssetLibrary::exists(const std::string& id, std::optional<AssetType> type) const {
    auto it = types_.find(id);
    if (it == types_.end()) return false;
    // The match is one-way: BINARY asked of a MUSIC id is true, MUSIC asked of a BINARY id is
    // false.
    if (!type || *type == AssetType::BINARY || *type == it->second) return true;
    auto isSound = [](AssetType t) { return t == AssetType::SOUND || t == AssetType::MUSIC; };
    return isSound(*type) && isSound(it->second);
}

std::optional<AssetType> AssetLibrary::typeOf(const std::string& id) const {
    auto it = types_.find(id);
    if (it == types_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> AssetLibrary::getPath(const std::string& id) const {
    auto it = paths_.find(id);
    if (it == paths_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> AssetLibrary::fileOf(const std::string& id) const {
    auto path = getPath(id);
    if (!path) return std::nullopt;
    return folder_.empty() ? *path : folder_ + "/" + *path;
}

ByteArray AssetLibrary::readChecked(const std::string& id, const std::string& file) const {
    if (digests_) digests_->refuseLinks(file);
    ByteArray bytes;
    try {
        bytes = Files::readBytes(file);
    } catch (const FileError& e) {
        throw AssetError(id, file, e.what());
    }
    // Outside the try, so a digest failure keeps its own type rather than becoming an AssetError.
    if (digests_) digests_->checkBytes(file, bytes.data(), bytes.length());
    return bytes;
}

std::optional<ByteArray> AssetLibrary::getBytes(const std::string& id) const {
    auto file = fileOf(id);
    if (!file) return std::nullopt;
    return readChecked(id, *file);
}

std::optional<std::string> AssetLibrary::getText(const std::string& id) const {
    auto bytes = getBytes(id);
    if (!bytes) return std::nullopt;
    return bytes->toString();
}

std::shared_ptr<BitmapData> AssetLibrary::getBitmapData(const std::string& id) const {
    auto file = fileOf(id);
    if (!file) return nullptr;
    ByteArray bytes = readChecked(id, *file);
    try {
        return BitmapData::loadPng(std::span<const uint8_t>(bytes.data(), bytes.length()));
    } catch (const PngError& e) {  // no picture
        throw AssetError(id, *file, e.what());
    }
}

std::shared_ptr<Sound> AssetLibrary::soundOf(const std::string& file, bool music) const {
    if (digests_) digests_->refuseLinks(file);
    std::vector<uint8_t> bytes;
    try {
        // The temporary lives until the statement ends, so its buffer can be moved out rather than
        // copied.
        bytes = std::move(Files::readBytes(file).bytes());
    } catch (const FileError&) {
        return Sound::fromBytes({}, music);  // plays silently, for no time
    }
    // Must precede the return, which moves the bytes away.
    if (digests_) digests_->checkBytes(file, bytes.data(), bytes.size());
    return Sound::fromBytes(std::move(bytes), music);
}

std::shared_ptr<Sound> AssetLibrary::getSound(const std::string& id) const {
    auto file = fileOf(id);
    if (!file) return nullptr;
    return soundOf(*file, typeOf(id) == AssetType::MUSIC);
}

std::shared_ptr<Sound> AssetLibrary::getMusic(const std::string& id) const {
    auto file = fileOf(id);
    if (!file) return nullptr;
    return soundOf(*file, true);
}

} // namespace kit
