#pragma once
// A per-user record of named values that outlives the process (the player's options).
// Every change is in the record at once and is written as soon as the store's folder can
// be locked, changing only its own keys of what is on disk: with the folder locked, the
// file is read as it is now (two games may share it), the changes are made to that, and
// the whole goes to a temporary file that replaces the store's file, so a crash never
// leaves it half written and no other writer's keys are lost. The record then holds what
// the file holds, the other writers' changes included, and the changes still waiting.
//
// No change waits for another writer: while another process holds the lock, the changes
// wait in the store (the latest value of each key) and go in one write at the first
// retry() that finds the lock free; flush() waits for it, up to a bound, at the end of a
// run. A change that cannot be written (a full disk, a folder gone) is undone with every
// change waiting with it: the record holds what the file held, and lastError() says why.
// Keys changed together (a login's name and digest) reach the disk together or not at all.
// Of two games changing one key while a third holds the lock, the change written first
// stands, and the other game learns that its own did not: a waiting change notes what the
// file held of its key when it was made, and yields when it finds another value there as
// it is written (another game's change, written meanwhile); overtaken() names the keys
// that yielded, unless what was written is the value this game chose too. So no game
// takes a value of its own for the saved one unknowingly.
//
// The file and the folders made for it are private to the user (Files), since a store
// may hold a login: a file or a folder left wider by an earlier version (0644, 0755) is
// narrowed when the store is opened. A store whose folder belongs to another user, or
// that has no folder at all (no home folder is known), is refused: it reads nothing,
// writes nothing, and refusal() says why.
//
// A file the system will not let this process read (its folder or itself closed to the
// user, mode 000) is not damaged: it is left where it is, unread and never written over
// (each write reads the file first, and fails while it cannot), and unreadable() says why.
// A damaged file loses nothing that can still be read: every line that reads is kept,
// and at the first write (at once when the store is opened, unless another writer holds
// the lock) the file as it was is moved aside (Files::moveAside, tag "damaged", made
// private) and replaced by the readable values, so a later change cannot take the others
// with it. It is moved only once that replacement is on the disk whole: when the
// replacement cannot be written (a full disk, a limit on a file's size), the file stays
// where it was, whole. A file found damaged by a later write (another program put a
// folder in its place, say) goes aside the same way, and foundAside() names where.
// Damage is a line that does not read, a line cut off at the end, a missing first line,
// another version's store, or what is no store at all (no regular file, over
// MAX_FILE_BYTES).
//
// File format (text, UTF-8), one value a line after the first:
//     kit-settings 1
//     <key> TAB <kind> TAB <value>
// kind: e empty, b Boolean (1 or 0), n number (shortest exact decimal), s text.
// In keys and texts a backslash escapes itself, tab (\t), line feed (\n) and carriage
// return (\r). Every line, the last included, ends with a line feed.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/SettingValue.h"

namespace kit {

class SettingsStore {
public:
    // The store of that name for this application, opened once per run and shared.
    // Its file is <folder>/<name>; in the default folder, the company's folder above it
    // must be the user's too.
    static std::shared_ptr<SettingsStore> getLocal(const std::string& name);
    // Where stores live: by default <user config folder>/<company>/<file name> of
    // System::package(), "" when no user config folder is known. Tests point it
    // elsewhere; stores opened already keep theirs.
    static void setFolder(std::string folder);
    static std::string folder();
    // Why the default folder (and the company's folder above it) is not to be trusted with
    // anything of the user's: it belongs to another user, or no home folder is known.
    // Empty when it is the user's, or not there yet.
    static std::string folderRefusal();

    // No store file the kit writes comes near this; a larger one is not read.
    static constexpr size_t MAX_FILE_BYTES = 1u << 20;

    // The store in that file; its folder must be the user's.
    explicit SettingsStore(std::string filePath);

    bool has(const std::string& key) const { return data_.count(key) != 0; }
    // The value, or the empty value when the key is absent.
    SettingValue get(const std::string& key) const;
    const std::map<std::string, SettingValue>& data() const { return data_; }

    // Each puts the change in the record and writes it now, or as soon as another writer
    // lets the folder go; answers whether the change is kept: written, or waiting. A change
    // that cannot be written is undone, with every change waiting: the record holds what
    // the file held.
    bool set(const std::string& key, SettingValue value);
    bool remove(const std::string& key);
    // The changes in order, in one write.
    bool update(const std::vector<SettingChange>& changes);

    // Whether changes (or the rewrite of a damaged file) wait for another writer's lock.
    bool waiting() const { return !pending_.empty() || rewrite_; }
    // The keys whose changes wait, by name.
    std::vector<std::string> waitingKeys() const;
    // Writes what waits if the lock is free now, never waiting for it; answers false when
    // the write failed (the changes are undone, lastError() says why).
    bool retry();
    // Writes what waits, waiting for the lock up to bound (the end of a run); answers
    // whether it reached the disk (true when nothing waited): false while it still waits,
    // or when the write failed (the changes are undone, lastError() says why). While it
    // waits, meanwhile (when given) runs about every FLUSH_STEP_MS, for what must go on
    // (a window kept drawn); answering true, it ends the wait there.
    static constexpr int FLUSH_STEP_MS = 40;
    bool flush(std::chrono::milliseconds bound, const std::function<bool()>& meanwhile = {});
    // The keys whose waiting change the last write (by set, update, retry or flush) left
    // out, another game's change of them having been written since it was made: the record
    // holds that game's value. Empty when none did.
    const std::vector<std::string>& overtaken() const { return overtaken_; }

    const std::string& path() const { return path_; }
    // Why the last write failed, for the player: what failed and where (the file or
    // folder and the system's reason); empty after a write that reached the disk.
    const std::string& lastError() const { return lastError_; }
    // Why the store was refused when it was opened; empty when it was not.
    const std::string& refusal() const { return refusal_; }
    // Why the file could not be read when the store was opened (the system's reason, the
    // file named), the store then starting empty; empty when it was read, or was not there.
    const std::string& unreadable() const { return unreadable_; }
    // How long a flush at the end of a run waits for another writer's lock: long enough
    // for any write of a busy machine to end, short enough that a writer stopped mid-write
    // only holds the closing game up for a moment.
    static constexpr int LOCK_WAIT_MS = 5000;

    // What was wrong with the file when the store was opened, for the player: empty when
    // nothing was. Then asidePath() names where the file as it was went once its readable
    // values replaced it: "" while that waits for the lock, and when it could not be done
    // (the store then leaves the file where it was and writes nothing).
    const std::string& damage() const { return damage_; }
    const std::string& asidePath() const { return aside_; }
    // Where the last write (by set, update, retry or flush) moved a file it found damaged
    // in the store's place since the store was opened; empty when it moved none.
    const std::string& foundAside() const { return foundAside_; }

    // The file's text for a record, and the record of a text: every line that reads
    // goes into out (a later line of a key wins). Answers how many lines did not read;
    // a text that is no store at all (another format's first line) reads as nothing
    // and counts as one.
    static std::string encode(const std::map<std::string, SettingValue>& data);
    static int decode(const std::string& text, std::map<std::string, SettingValue>& out);

private:
    // The store in that file, refused unless every folder named is the user's (or not
    // there yet).
    SettingsStore(std::string filePath, const std::vector<std::string>& ownFolders);
    std::string folderPath() const;
    void refuse(std::string why);
    void narrow();
    void read();
    void leaveUnread(std::string why);
    void setAside();
    // Notes what the file holds of each key changed, as the changes go waiting.
    void noteFileAsChanged(const std::vector<SettingChange>& changes);
    static std::optional<SettingValue> valueIn(const std::map<std::string, SettingValue>& record,
                                               const std::string& key);
    // Writes what waits once the lock is had within patience; false when the write failed.
    bool attempt(std::chrono::milliseconds patience);
    // The write itself, the lock held; a FileError when it fails, the file then as it was.
    void write();
    // Undoes what waited after a write that failed for that reason.
    void fail(const std::string& why);
    std::string moveDamagedAside(const std::string& how);
    // What the file holds now, for the changes to be made to (the lock held); damaged says
    // whether the file must go aside before its replacement takes its place.
    std::map<std::string, SettingValue> current(bool& damaged);

    std::string path_;
    std::map<std::string, SettingValue> data_;  // the file as last read or written, and what waits
    std::map<std::string, SettingValue> disk_;  // the file as last read or written
    std::map<std::string, std::optional<SettingValue>> pending_;  // the latest of each key changed; none removes
    // Of a key whose change went waiting, what the file held when it was made; none: absent.
    std::map<std::string, std::optional<SettingValue>> seen_;
    std::vector<std::string> overtaken_;
    bool rewrite_ = false;  // a damaged file waits to be replaced by its readable values
    std::string damage_, aside_, foundAside_, refusal_, unreadable_, lastError_;
    bool writable_ = true;
};

} // namespace kit
