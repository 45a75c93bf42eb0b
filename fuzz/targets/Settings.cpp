// The player's settings file as text. Whatever the text, the lines that read make a record
// whose own text reads back with no damaged line and the same record.
#include <cstdlib>

#include "kit/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, kit::SettingValue> values;
    kit::SettingsStore::decode(text, values);
    // Compared by their texts: a NaN value equals no value, not even itself.
    const std::string encoded = kit::SettingsStore::encode(values);
    std::map<std::string, kit::SettingValue> again;
    if (kit::SettingsStore::decode(encoded, again) != 0 || kit::SettingsStore::encode(again) != encoded) std::abort();
    return 0;
}
