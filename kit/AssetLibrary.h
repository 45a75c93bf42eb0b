#pragma once
// The game's assets by id, as the manifest names them: each id has a file path
// (relative to the library's folder) and a type. Reading the manifest never fails the
// game: a missing or damaged one leaves the library empty (or as far as it got) with
// the warning "Warning: Could not load asset manifest" in the asset log.
//
// exists(id, type) is the gate the front asks before every request: true when the
// id's type is the one asked, when SOUND is asked of MUSIC or the reverse, and when
// BINARY or no type is asked; false for ids the manifest does not name.
//
// A file the manifest names that cannot be read, or a picture that does not decode,
// throws AssetError, as the rest of the kit throws its typed errors (the README's
// "Errors" says how the game answers them).
//
// A library given the list of the build's files (FileDigests) checks every file it reads
// against it, the manifest included, before anything is made of the bytes: a file that is
// not as the build wrote it throws FileCheckError, whatever the request (a sound too), and
// so does one reached through a link (in its place or in a folder's), which is never read.
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "kit/AssetType.h"
#include "kit/ByteArray.h"
#include "kit/FileDigests.h"

namespace kit {

class BitmapData;
class Sound;

// An asset whose file cannot be had: the text names the id, its file and the reason.
class AssetError : public std::runtime_error {
public:
    AssetError(std::string id, std::string file, const std::string& reason);
    const std::string& id() const { return id_; }
    const std::string& file() const { return file_; }

private:
    std::string id_, file_;
};

class AssetLibrary {
public:
    static constexpr const char* MANIFEST = "manifest";

    // Reads <folder>/manifest; an empty folder means the working folder. With a list,
    // every file read is checked against it (FileCheckError).
    explicit AssetLibrary(std::string folder = "", std::shared_ptr<const FileDigests> digests = nullptr);

    bool exists(const std::string& id, std::optional<AssetType> type = std::nullopt) const;
    std::optional<AssetType> typeOf(const std::string& id) const;
    // The manifest's path for the id.
    std::optional<std::string> getPath(const std::string& id) const;
    size_t size() const { return paths_.size(); }

    // Each reads the id's file anew; none for an id the manifest does not name,
    // AssetError when the file cannot be read (or, for a picture, decoded).
    std::optional<ByteArray> getBytes(const std::string& id) const;
    std::optional<std::string> getText(const std::string& id) const;
    std::shared_ptr<BitmapData> getBitmapData(const std::string& id) const;
    // A sound of the file, played as music exactly when the id's type is MUSIC. A sound
    // that cannot be read plays silently (see Sound); only one the list finds damaged throws.
    std::shared_ptr<Sound> getSound(const std::string& id) const;
    // The same, always as music.
    std::shared_ptr<Sound> getMusic(const std::string& id) const;

private:
    std::optional<std::string> fileOf(const std::string& id) const;
    // The file's bytes, checked against the list; AssetError when they cannot be read.
    ByteArray readChecked(const std::string& id, const std::string& file) const;
    std::shared_ptr<Sound> soundOf(const std::string& file, bool music) const;

    std::string folder_;
    std::shared_ptr<const FileDigests> digests_;  // none: files are read unchecked
    std::map<std::string, std::string> paths_;
    std::map<std::string, AssetType> types_;
};

} // namespace kit
