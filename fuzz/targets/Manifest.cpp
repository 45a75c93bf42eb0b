// The asset manifest. A text that parses must serialize to one that parses to the same
// records; anything else is refused with ManifestError.
#include <cstdlib>

#include "kit/Manifest.h"

namespace {

bool same(const std::vector<kit::AssetData>& a, const std::vector<kit::AssetData>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id || a[i].path != b[i].path || a[i].type != b[i].type) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<kit::AssetData> records;
    try {
        records = kit::Manifest::parse(text);
    } catch (const kit::ManifestError&) {
        return 0;
    }
    if (!same(kit::Manifest::parse(kit::Manifest::serialize(records)), records)) std::abort();
    return 0;
}
