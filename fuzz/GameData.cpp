/*
 * Keeps one snapshot of six of the game's global catalogue lists and copies it back into them on
 * request. The first restore fills the lists by running each catalogue's own init on its file,
 * then copies them into the snapshot; later restores read no files. A catalogue that is missing or
 * that init rejects aborts the process. With a relative data folder, the first restore must come
 * before any change of working folder, since paths resolve against the current one.
 */
#include "GameData.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "kit/Assets.h"
#include "kit/Files.h"
#include "model/Book.h"
#include "model/Equipment.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "skill/Skill.h"
#include "skill/Spell.h"
#include "world/Tile.h"

namespace fuzz {

namespace {

std::string dataFolder() {
    if (const char* dir = std::getenv("QUORVELD_DATA_DIR")) return dir;
    return QUORVELD_BUILD_RUN_DIR;
}

// The tables as loaded, copied back before each input.
struct Tables {
    std::vector<skill::Skill> skills;
    std::vector<skill::Spell> spells;
    // Holds pointers only, so a restore undoes added, removed or replaced entries, while the kind
    // objects themselves stay shared with the live list.
    std::vector<FollowerType::Ptr> kinds;
    std::vector<Equipment::Ptr> equipment;
    std::vector<Item> items;
    std::vector<Book> books;
};

void load(const char* name, GameData::Init init) {
    kit::ByteArray bytes = GameData::file(name);
    try {
        init(bytes);
    } catch (const std::exception& e) {
        std::cerr << "fuzz: the catalogue " << name << " cannot be read: " << e.what() << "\n";
        std::abort();
    }
}

const Tables& loaded() {
    // The static initializer runs once, and a failed load aborts, so a partly filled snapshot is
    // never kept.
    static const Tables tables = [] {
        load("skills", &skill::Skill::init);
        load("spells", &skill::Spell::init);
        load("followers", &FollowerType::init);
        load("equipment", &Equipment::init);
        load("items", &Item::init);
        load("books", &Book::init);
        return Tables{skill::Skill::list, skill::Spell::list, FollowerType::list,
                      Equipment::list,    Item::list,         Book::list};
    }();
    return tables;
}

// A table of values copied back only when its length shows a change: copying the strings
// of every skill and item for each input was most of a saved game's reading time.
template <typename T>
void restoreChanged(std::vector<T>& table, const std::vector<T>& kept) {
    // If 40 entries were kept and 39 remain, the table is copied; a change that leaves 40 goes
    // unnoticed here, which is why restore(init) skips this check.
    if (table.size() != kept.size()) table = kept;
}

} // namespace

void GameData::restore() {
    const Tables& t = loaded();
    FollowerType::list = t.kinds;
    Equipment::list = t.equipment;
    restoreChanged(skill::Skill::list, t.skills);
    restoreChanged(skill::Spell::list, t.spells);
    restoreChanged(Item::list, t.items);
    restoreChanged(Book::list, t.books);
}

void GameData::restore(Init init) {
    const Tables& t = loaded();
    // The function's address picks the table, which is copied whatever its length, because an init
    // may refill it with equally many different entries.
    if (init == &skill::Skill::init) skill::Skill::list = t.skills;
    else if (init == &skill::Spell::init) skill::Spell::list = t.spells;
    else if (init == &Item::init) Item::list = t.items;
    else if (init == &Book::init) Book::list = t.books;
    else restore();  // kinds and equipment; the tile table is not kept
}

kit::ByteArray GameData::file(const char* name) {
    const std::string path = dataFolder() + "/data/" + name;
    if (!kit::Files::exists(path)) {
        std::cerr << "fuzz: no catalogue at " << path << " (set QUORVELD_DATA_DIR to a build's run folder)\n";
        std::abort();
    }
    kit::ByteArray bytes = kit::Files::readBytes(path);
    bytes.setPosition(0);
    return bytes;
}

std::string GameData::runFolder() { return dataFolder(); }

void GameData::enterRunFolder() {
    // The static makes later calls do nothing, even if the working folder has changed since.
    static const bool entered = [] {
        std::filesystem::current_path(runFolder());
        kit::Assets::reset();  // the manifest is read from here on first need
        for (const char* picture : {"data/ui-bg.png", "data/core.png", "data/lofont.png", "data/hifont.png"}) {
            if (kit::Assets::exists(picture, kit::AssetType::IMAGE)) continue;
            std::cerr << "fuzz: " << runFolder() << " has no " << picture
                      << " in its manifest (build game_assets there, or set QUORVELD_DATA_DIR to a run folder)\n";
            std::abort();
        }
        return true;
    }();
    (void)entered;
}

kit::ByteArray bytesOf(const uint8_t* data, size_t size) {
    // Copies the input, so the stream does not depend on the caller's buffer; size 0 gives an
    // empty stream.
    return kit::ByteArray(std::vector<uint8_t>(data, data + size));
}

} // namespace fuzz
