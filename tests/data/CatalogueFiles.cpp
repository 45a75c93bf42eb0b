/*
 * Turns the game's catalogue files into plain records that tests can compare with. Each reader
 * goes through its bytes from front to back until none are left, as the files carry no count of
 * records. The order of the reads is therefore the file format itself: a field left out, added or
 * read with another width shifts everything behind it. readFile supplies the bytes and runFolder
 * the folder of the running program.
 */
#include "CatalogueFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace datatest {

std::vector<SkillRecord> readSkills(kit::ByteArray b) {
    std::vector<SkillRecord> out;
    while (b.bytesAvailable() > 0) {
        SkillRecord r;
        r.name = b.readUTF();
        r.desc = b.readUTF();
        // The order in this list is the order in the file, one signed byte for each field.
        int* fields[] = {&r.type, &r.mana, &r.value, &r.recharge, &r.weapon, &r.offense, &r.defense, &r.support, &r.range};
        for (int* f : fields) *f = b.readByte();
        out.push_back(r);
    }
    return out;
}

std::vector<SpellRecord> readSpells(kit::ByteArray b) {
    std::vector<SpellRecord> out;
    while (b.bytesAvailable() > 0) {
        SpellRecord r;
        r.name = b.readUTF();
        r.desc = b.readUTF();
        r.type = b.readByte();
        r.image = b.readShort();
        r.mana = b.readByte();
        r.recharge = b.readByte();
        // One byte holds two numbers, the level in the upper three bits and the parent in the
        // lower five: 0x65 gives level 3 and parent 5. It is read unsigned because a negative
        // value would keep its sign in the shift: 0xE5 gives 7, but as a signed byte -1.
        int packed = b.readUnsignedByte();
        r.parentLevel = packed >> 5;
        r.parent = packed & 0x1F;
        r.target = b.readByte();
        r.maxLevel = b.readByte();
        out.push_back(r);
    }
    return out;
}

std::vector<KindRecord> readKinds(kit::ByteArray b) {
    std::vector<KindRecord> out;
    while (b.bytesAvailable() > 0) {
        KindRecord r;
        r.name = b.readUTF();
        r.desc = b.readUTF();
        r.type1 = b.readByte();
        r.type2 = b.readByte();
        r.packed = b.readUnsignedByte();
        // The length of the skills array decides how many shorts are read, so changing it changes
        // the format expected here.
        for (int& s : r.skills) s = b.readShort();
        int* fields[] = {&r.difficulty, &r.rareness, &r.hp, &r.mp, &r.skl, &r.def};
        for (int* f : fields) *f = b.readByte();
        out.push_back(r);
    }
    return out;
}

std::vector<WeaponRecord> readWeapons(kit::ByteArray b) {
    std::vector<WeaponRecord> out;
    while (b.bytesAvailable() > 0) {
        WeaponRecord r;
        r.name = b.readUTF();
        r.desc = b.readUTF();
        r.type = b.readByte();
        r.range = b.readByte();
        r.recharge = b.readByte();
        r.stun = b.readByte();
        r.rangedByte = b.readByte();
        r.damage = b.readFloat();
        r.projectile = b.readByte();
        r.cost = b.readShort();
        out.push_back(r);
    }
    return out;
}

std::vector<ItemRecord> readItems(kit::ByteArray b) {
    std::vector<ItemRecord> out;
    while (b.bytesAvailable() > 0) {
        ItemRecord r;
        r.name = b.readUTF();
        r.desc = b.readUTF();
        r.target = b.readByte();
        r.cost = b.readShort();
        out.push_back(r);
    }
    return out;
}

std::vector<BookRecord> readBooks(kit::ByteArray b) {
    std::vector<BookRecord> out;
    while (b.bytesAvailable() > 0) {
        BookRecord r;
        r.name = b.readUTF();
        r.skill = b.readShort();
        r.learners = b.readInt();
        r.cost = b.readShort();
        out.push_back(r);
    }
    return out;
}

std::vector<TileRecord> readTiles(kit::ByteArray b) {
    std::vector<TileRecord> out;
    while (b.bytesAvailable() > 0) {
        TileRecord r;
        // The byte may come out negative, but the masks still pick the right bits: 0x85 is read as
        // -123 and gives blocking with layer 5.
        int first = b.readByte();
        r.blocking = (first & 0x80) != 0;
        r.layer = first & 0x7F;
        r.placement = b.readByte();
        r.link = b.readByte();
        out.push_back(r);
    }
    return out;
}

std::string runFolder() {
    std::error_code ec;
    // This link to the running program exists on Linux. Where it cannot be read, the error code is
    // set instead of an exception thrown, and the current folder is used.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

kit::ByteArray readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty array, from which the readers make an empty
    // list, just as from an empty file.
    if (!in) return kit::ByteArray();
    // The extra brackets around the first iterator are needed; without them the line would declare
    // a function.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return kit::ByteArray(std::move(bytes));
}

} // namespace datatest
