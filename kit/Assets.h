#pragma once
// The game's one way to its assets: asks the library named by the id's prefix
// ("lib:id"; no prefix means "default", read from the working folder's manifest on
// first need) whether the id exists with the type the request needs, then reads it.
// Images and sounds are cached by id, so every later request returns the same object;
// bytes and texts are read anew each time. A request for an id no library names writes
// a line to the asset log and returns none; one whose file cannot be read throws the
// library's AssetError, and nothing is cached. Given the list of the build's files, the
// default library checks every file it reads against it (AssetLibrary).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/AssetLibrary.h"
#include "kit/ByteArray.h"

namespace kit {

class BitmapData;
class Sound;

class Assets {
public:
    static void registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library);
    // The library of that name; "default" is made on first need.
    static std::shared_ptr<AssetLibrary> getLibrary(const std::string& name = "default");
    // The list the default library checks its reads against (none: unchecked, as after
    // reset()). What was read before is forgotten, the library and the cached images and
    // sounds, so that every file is read again, and checked, when next asked for.
    static void checkReadsAgainst(std::shared_ptr<const FileDigests> digests);

    static bool exists(const std::string& id, std::optional<AssetType> type = std::nullopt);
    static std::shared_ptr<BitmapData> getBitmapData(const std::string& id, bool useCache = true);
    static std::optional<ByteArray> getBytes(const std::string& id);
    static std::optional<std::string> getText(const std::string& id);
    static std::shared_ptr<Sound> getSound(const std::string& id, bool useCache = true);
    static std::shared_ptr<Sound> getMusic(const std::string& id, bool useCache = true);

    // Forgets the cached images and sounds.
    static void clearCache();
    // Forgets the libraries too (the default one is read again on next need), and the
    // list reads were checked against.
    static void reset();

    // Where asset messages go (standard error by default).
    using LogSink = std::function<void(const std::string&)>;
    static void setLogSink(LogSink sink);
    static void log(const std::string& line);
};

} // namespace kit
