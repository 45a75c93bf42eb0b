// The player's settings file. A text that decodes must encode to one that decodes to
// the same values; anything else reads as not a store.
#include <cstdlib>

#include "kit/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, kit::SettingValue> values;
    if (!kit::SettingsStore::decode(text, values)) return 0;
    // Compared by their texts: a NaN value equals no value, not even itself.
    const std::string encoded = kit::SettingsStore::encode(values);
    std::map<std::string, kit::SettingValue> again;
    if (!kit::SettingsStore::decode(encoded, again) || kit::SettingsStore::encode(again) != encoded) std::abort();
    return 0;
}
