/*
 * Converts asset kinds to and from their manifest names through one table indexed by the enum's
 * value; an unknown name gives nullopt.
 */
#include "kit/AssetType.h"

namespace kit {

namespace {
// Must follow the enumerator order of AssetType, since both lookups cast between index and enum.
constexpr const char* kNames[kAssetTypeCount] = {"BINARY", "FONT",     "IMAGE", "MOVIE_CLIP",
                                                 "MUSIC",  "SOUND",    "TEMPLATE", "TEXT"};
}

const char* assetTypeName(AssetType t) { return kNames[static_cast<int>(t)]; }

std::optional<AssetType> assetTypeFromName(std::string_view name) {
    for (int i = 0; i < kAssetTypeCount; ++i)
        if (name == kNames[i]) return static_cast<AssetType>(i);
    return std::nullopt;
}

} // namespace kit
