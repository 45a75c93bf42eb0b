#include "GameData.h"

#include <cstdlib>
#include <iostream>
#include <string>

#include "Book.h"
#include "Equipment.h"
#include "FollowerType.h"
#include "Item.h"
#include "kit/Files.h"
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
    std::vector<FollowerType::Ptr> kinds;
    std::vector<Equipment::Ptr> equipment;
    std::vector<Item> items;
    std::vector<Book> books;
};

void load(const char* name, void (*init)(kit::ByteArray&)) {
    kit::ByteArray bytes = GameData::file(name);
    try {
        init(bytes);
    } catch (const std::exception& e) {
        std::cerr << "fuzz: the catalogue " << name << " cannot be read: " << e.what() << "\n";
        std::abort();
    }
}

const Tables& loaded() {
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

} // namespace

void GameData::restore() {
    const Tables& t = loaded();
    skill::Skill::list = t.skills;
    skill::Spell::list = t.spells;
    FollowerType::list = t.kinds;
    Equipment::list = t.equipment;
    Item::list = t.items;
    Book::list = t.books;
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

kit::ByteArray bytesOf(const uint8_t* data, size_t size) {
    return kit::ByteArray(std::vector<uint8_t>(data, data + size));
}

} // namespace fuzz
