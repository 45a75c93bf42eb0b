// Asset access by id. The asset library resolves ids through the manifest; an id it
// does not know is read as a file of that path in the run folder.
#include <map>

#include "Main.h"
#include "kit/BitmapData.h"
#include "kit/Files.h"
#include "kit/Assets.h"

std::shared_ptr<kit::BitmapData> Main::getImage(const std::string& id) {
    static std::map<std::string, std::shared_ptr<kit::BitmapData>> byPath;
    if (kit::Assets::exists(id, kit::AssetType::IMAGE))
        if (auto image = kit::Assets::getBitmapData(id)) return image;
    auto& slot = byPath[id];
    if (!slot) slot = kit::BitmapData::loadPng(id);
    return slot;
}

kit::ByteArray Main::getBytes(const std::string& id) {
    if (kit::Assets::exists(id))
        if (auto bytes = kit::Assets::getBytes(id)) return *bytes;
    return kit::Files::readBytes(id);
}

std::string Main::getText(const std::string& id) {
    if (kit::Assets::exists(id, kit::AssetType::TEXT))
        if (auto text = kit::Assets::getText(id)) return *text;
    return kit::Files::readText(id);
}
