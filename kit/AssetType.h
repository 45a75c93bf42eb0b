#pragma once
// The kinds of asset, in the order the manifest's enumeration indices count them.
#include <optional>
#include <string>
#include <string_view>

namespace kit {

enum class AssetType { BINARY, FONT, IMAGE, MOVIE_CLIP, MUSIC, SOUND, TEMPLATE, TEXT };

inline constexpr int kAssetTypeCount = 8;

// "BINARY", "IMAGE", ...
const char* assetTypeName(AssetType t);
std::optional<AssetType> assetTypeFromName(std::string_view name);

// One manifest entry: the id the game asks for, the file to read, and its kind.
struct AssetData {
    std::string id;
    std::string path;
    AssetType type = AssetType::BINARY;
};

} // namespace kit
