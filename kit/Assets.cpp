/*
 * Splits an id into a library and a name, checks that the library has that name with the wanted
 * type, then lets the library read it. The getters share resolve() and find(), so a missing
 * library or asset becomes one log line and an empty result. Libraries, caches, digests and the
 * log sink sit in a single static Front that nothing here locks, so calls from several threads
 * must not overlap.
 */
#include "kit/Assets.h"

#include <cstdio>
#include <map>

#include "kit/BitmapData.h"
#include "kit/Sound.h"

namespace kit {

namespace {

struct Front {
    std::map<std::string, std::shared_ptr<AssetLibrary>> libraries;
    // Keyed by the id exactly as asked, so "a" and "default:a" get separate entries though they
    // name the same asset.
    std::map<std::string, std::shared_ptr<BitmapData>> images;
    // Shared by getSound and getMusic: an id cached by one is returned by the other without a new
    // type check.
    std::map<std::string, std::shared_ptr<Sound>> sounds;
    std::shared_ptr<const FileDigests> digests;
    Assets::LogSink sink;
};

// A function-local static is built on first use, so assets can be asked for even while other
// statics are being initialised.
Front& front() {
    static Front f;
    return f;
}

// The library and the id within it, or a null library when the prefix names none.
std::pair<std::shared_ptr<AssetLibrary>, std::string> resolve(const std::string& id) {
    // Only the first colon splits: "ui:icons:ok" asks library "ui" for "icons:ok".
    size_t colon = id.find(':');
    if (colon == std::string::npos) return {Assets::getLibrary("default"), id};
    return {Assets::getLibrary(id.substr(0, colon)), id.substr(colon + 1)};
}

// The library that can answer the request, or none after a log line.
std::pair<std::shared_ptr<AssetLibrary>, std::string> find(const std::string& id, AssetType type,
                                                            const char* kind) {
    auto [lib, name] = resolve(id);
    if (!lib) {
        Assets::log("[Assets] There is no asset library named \"" + id.substr(0, id.find(':')) + "\"");
    } else if (!lib->exists(name, type)) {
        Assets::log(std::string("[Assets] There is no ") + kind + " asset with an ID of \"" + id + "\"");
        // Clearing the library folds both failures into the one null check the getters make.
        lib = nullptr;
    }
    return {lib, name};
}

} // namespace

void Assets::registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library) {
    front().libraries[name] = std::move(library);
}

std::shared_ptr<AssetLibrary> Assets::getLibrary(const std::string& name) {
    auto& libs = front().libraries;
    auto it = libs.find(name);
    if (it != libs.end()) return it->second;
    if (name != "default") return nullptr;
    // The library takes the digests held at this moment, which is why checkReadsAgainst drops it
    // when the list changes.
    auto lib = std::make_shared<AssetLibrary>("", front().digests);
    libs[name] = lib;
    return lib;
}

void Assets::checkReadsAgainst(std::shared_ptr<const FileDigests> digests) {
    clearCache();
    // Libraries registered under other names stay; one registered as "default" goes too, and the
    // next request builds a new one.
    front().libraries.erase("default");
    front().digests = std::move(digests);
}

bool Assets::exists(const std::string& id, std::optional<AssetType> type) {
    auto [lib, name] = resolve(id);
    return lib && lib->exists(name, type);
}

std::shared_ptr<BitmapData> Assets::getBitmapData(const std::string& id, bool useCache) {
    auto& cache = front().images;
    if (useCache) {
        // A hit returns before any library is consulted, so replacing a library with
        // registerLibrary does not change images already cached; clearCache does. With useCache
        // false the cache is neither read nor filled.
        auto it = cache.find(id);
        if (it != cache.end()) return it->second;
    }
    auto [lib, name] = find(id, AssetType::IMAGE, "BitmapData");
    if (!lib) return nullptr;
    auto image = lib->getBitmapData(name);
    // A null result is not stored, so the next request asks the library again.
    if (image && useCache) cache[id] = image;
    return image;
}

std::optional<ByteArray> Assets::getBytes(const std::string& id) {
    auto [lib, name] = find(id, AssetType::BINARY, "ByteArray");
    if (!lib) return std::nullopt;
    return lib->getBytes(name);
}

std::optional<std::string> Assets::getText(const std::string& id) {
    auto [lib, name] = find(id, AssetType::TEXT, "String");
    if (!lib) return std::nullopt;
    return lib->getText(name);
}

std::shared_ptr<Sound> Assets::getSound(const std::string& id, bool useCache) {
    auto& cache = front().sounds;
    if (useCache) {
        auto it = cache.find(id);
        if (it != cache.end()) return it->second;
    }
    auto [lib, name] = find(id, AssetType::SOUND, "Sound");
    if (!lib) return nullptr;
    auto sound = lib->getSound(name);
    if (sound && useCache) cache[id] = sound;
    return sound;
}

std::shared_ptr<Sound> Assets::getMusic(const std::string& id, bool useCache) {
    auto& cache = front().sounds;
    if (useCache) {
        auto it = cache.find(id);
        if (it != cache.end()) return it->second;
    }
    auto [lib, name] = find(id, AssetType::MUSIC, "Music");
    if (!lib) return nullptr;
    auto sound = lib->getMusic(name);
    if (sound && useCache) cache[id] = sound;
    return sound;
}

void Assets::clearCache() {
    front().images.clear();
    front().sounds.clear();
}

// The log sink is kept, so messages after a reset still go where they were sent before.
void Assets::reset() {
    clearCache();
    front().libraries.clear();
    front().digests.reset();
}

void Assets::setLogSink(LogSink sink) { front().sink = std::move(sink); }

void Assets::log(const std::string& line) {
    if (front().sink) front().sink(line);
    else std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace kit
