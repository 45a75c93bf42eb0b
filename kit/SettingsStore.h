#pragma once
// A per-user record of named values that outlives the process (the player's options).
// Every change is written at once: the whole record goes to a temporary file that
// replaces the store's file, so a crash never leaves it half written; a change that
// cannot be written is not made. The file and the folders made for it are private to the
// user (Files), since a store may hold a login.
//
// A damaged file loses nothing that can still be read: every line that reads is kept,
// and the file as it was is moved aside (Files::moveAside, tag "damaged") and replaced at
// once by the readable values, so a later change cannot take the others with it. Damage
// is a line that does not read, a line cut off at the end, a missing first line, or a
// file that cannot be read at all (no regular file, over MAX_FILE_BYTES, unreadable).
//
// File format (text, UTF-8), one value a line after the first:
//     kit-settings 1
//     <key> TAB <kind> TAB <value>
// kind: e empty, b Boolean (1 or 0), n number (shortest exact decimal), s text.
// In keys and texts a backslash escapes itself, tab (\t), line feed (\n) and carriage
// return (\r). Every line, the last included, ends with a line feed.
#include <map>
#include <memory>
#include <optional>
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

    // No store file the kit writes comes near this; a larger one is not read.
    static constexpr size_t MAX_FILE_BYTES = 1u << 20;

    explicit SettingsStore(std::string filePath);

    bool has(const std::string& key) const { return data_.count(key) != 0; }
    // The value, or the empty value when the key is absent.
    SettingValue get(const std::string& key) const;
    const std::map<std::string, SettingValue>& data() const { return data_; }

    // Each writes the store and answers whether it reached the disk. A change that did
    // not is undone: the record holds what the file holds, and nothing the file lost.
    bool set(const std::string& key, SettingValue value);
    bool remove(const std::string& key);
    bool flush();

    const std::string& path() const { return path_; }

    // What was wrong with the file when the store was opened, for the player: empty when
    // nothing was. Then asidePath() names where the file as it was went ("" when it
    // could not be moved; the store then leaves it alone and writes nothing).
    const std::string& damage() const { return damage_; }
    const std::string& asidePath() const { return aside_; }

    // The file's text for a record, and the record of a text: every line that reads
    // goes into out (a later line of a key wins). Answers how many lines did not read;
    // a text that is no store at all (another format's first line) reads as nothing
    // and counts as one.
    static std::string encode(const std::map<std::string, SettingValue>& data);
    static int decode(const std::string& text, std::map<std::string, SettingValue>& out);

private:
    // Sets (or, with none, removes) the key and writes; undone when the write fails.
    bool change(const std::string& key, std::optional<SettingValue> value);
    void read();
    void setAside();

    std::string path_;
    std::map<std::string, SettingValue> data_;
    std::string damage_, aside_;
    bool writable_ = true;
};

} // namespace kit
