// Asset access by id. The asset library resolves ids through the manifest; an id it
// does not know is read as a file of that path in the run folder.
#include <map>

#include "Main.h"
#include "kit/BitmapData.h"
#include "kit/Files.h"
#if __has_include("kit/Assets.h")
#include "kit/Assets.h"
#define QUORVELD_ASSET_LIBRARY 1
#endif

std::shared_ptr<kit::BitmapData> Main::getImage(const std::string& id) {
    static std::map<std::string, std::shared_ptr<kit::BitmapData>> byPath;
#ifdef QUORVELD_ASSET_LIBRARY
    if (kit::Assets::exists(id, kit::AssetType::IMAGE))
        if (auto image = kit::Assets::getBitmapData(id)) return image;
#endif
    auto& slot = byPath[id];
    if (!slot) slot = kit::BitmapData::loadPng(id);
    return slot;
}

kit::ByteArray Main::getBytes(const std::string& id) {
#ifdef QUORVELD_ASSET_LIBRARY
    if (kit::Assets::exists(id))
        if (auto bytes = kit::Assets::getBytes(id)) return *bytes;
#endif
    return kit::Files::readBytes(id);
}

std::string Main::getText(const std::string& id) {
#ifdef QUORVELD_ASSET_LIBRARY
    if (kit::Assets::exists(id, kit::AssetType::TEXT))
        if (auto text = kit::Assets::getText(id)) return *text;
#endif
    return kit::Files::readText(id);
}
