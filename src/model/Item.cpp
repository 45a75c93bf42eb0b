/*
 * Loads the item catalogue, where an item's position is its id, and runs an item's effect through
 * a table indexed by that id.
 */
#include "model/Item.h"

#include "kit/ByteArray.h"
#include "model/ItemUses.h"

std::vector<Item> Item::list;

const std::vector<Item::UseFunc>& Item::use_func() {
    // Built on the first call, so it does not depend on the order in which files initialise their
    // statics.
    static const std::vector<UseFunc> table = ItemUses::table();
    return table;
}

bool Item::servesInBattle() const { return target != 0 || id == MANA_CHARGE || id == HEAVY_CHARGE; }

bool Item::use(Follower* follower) const {
    const auto& table = use_func();
    if (id < 0 || static_cast<size_t>(id) >= table.size() || !table[id]) return false;
    return table[id](follower, id);
}

void Item::write(kit::ByteArray& bytes) const {
    // The id is not written; init counts it anew from the record's position.
    bytes.writeUTF(name);
    bytes.writeUTF(desc);
    bytes.writeByte(target);
    bytes.writeShort(cost);
}

Item Item::read(kit::ByteArray& bytes, int32_t id) {
    Item it;
    it.name = bytes.readUTF();
    it.desc = bytes.readUTF();
    it.id = id;
    it.target = bytes.readByte();
    it.cost = bytes.readShort();
    return it;
}

void Item::init(kit::ByteArray& bytes) {
    list.clear();
    for (int32_t id = 0; bytes.bytesAvailable() > 0; ++id) list.push_back(read(bytes, id));
}
