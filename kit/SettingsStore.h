#pragma once
// A per-user record of named values that outlives the process (the player's options).
// Every change is written at once: the whole record goes to a temporary file that
// replaces the store's file, so a crash never leaves it half written. A file that
// cannot be read as a store reads as an empty one.
//
// File format (text, UTF-8), one value a line after the first:
//     kit-settings 1
//     <key> TAB <kind> TAB <value>
// kind: e empty, b Boolean (1 or 0), n number (shortest exact decimal), s text.
// In keys and texts a backslash escapes itself, tab (\t), line feed (\n) and carriage
// return (\r).
#include <map>
#include <memory>
#include <string>

#include "kit/SettingValue.h"

namespace kit {

class SettingsStore {
public:
    // The store of that name for this application, opened once per run and shared.
    // Its file is <folder>/<name>.
    static std::shared_ptr<SettingsStore> getLocal(const std::string& name);
    // Where stores live: by default <user config folder>/<company>/<file name> of
    // System::package(). Tests point it elsewhere; stores opened already keep theirs.
    static void setFolder(std::string folder);
    static std::string folder();

    explicit SettingsStore(std::string filePath);

    bool has(const std::string& key) const { return data_.count(key) != 0; }
    // The value, or the empty value when the key is absent.
    SettingValue get(const std::string& key) const;
    const std::map<std::string, SettingValue>& data() const { return data_; }

    // Each writes the store and answers whether it reached the disk; the value is
    // kept in memory either way.
    bool set(const std::string& key, SettingValue value);
    bool remove(const std::string& key);
    bool flush();

    const std::string& path() const { return path_; }

    // The file's text for a record, and the record of a text (nullopt-like: false
    // when the text is not a store).
    static std::string encode(const std::map<std::string, SettingValue>& data);
    static bool decode(const std::string& text, std::map<std::string, SettingValue>& out);

private:
    std::string path_;
    std::map<std::string, SettingValue> data_;
};

} // namespace kit
