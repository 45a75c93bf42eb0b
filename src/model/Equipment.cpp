/*
 * Loads the weapon catalogue from a byte stream and hands out entries by id. Records carry no tags
 * or lengths, so read and write must keep the same fields, widths and order.
 */
#include "model/Equipment.h"

#include "kit/ByteArray.h"

std::vector<Equipment::Ptr> Equipment::list;

void Equipment::write(kit::ByteArray& bytes) const {
    bytes.writeUTF(name);
    bytes.writeUTF(desc);
    bytes.writeByte(type);
    bytes.writeByte(range);
    bytes.writeByte(recharge);
    bytes.writeByte(stun);
    bytes.writeByte(ranged ? 1 : 0);
    bytes.writeFloat(static_cast<float>(damage));
    bytes.writeByte(projectile);
    bytes.writeShort(cost);
}

Equipment::Ptr Equipment::read(kit::ByteArray& bytes, int32_t id) {
    auto w = std::make_shared<Equipment>();
    w->name = bytes.readUTF();
    w->desc = bytes.readUTF();
    // The id is not stored in the record: it is the record's position, so reordering the data
    // renumbers the weapons.
    w->id = id;
    w->type = bytes.readByte();
    w->range = bytes.readByte();
    w->recharge = bytes.readByte();
    w->stun = bytes.readByte();
    w->ranged = bytes.readByte() == 1;
    w->damage = bytes.readFloat();
    w->projectile = bytes.readByte();
    w->cost = bytes.readShort();
    return w;
}

void Equipment::init(kit::ByteArray& bytes) {
    // Followers compare weapons by pointer, so entries they took before a reload no longer match
    // the new ones.
    list.clear();
    for (int32_t id = 0; bytes.bytesAvailable() > 0; ++id) list.push_back(read(bytes, id));
}

Equipment::Ptr Equipment::at(int id) {
    return id >= 0 && static_cast<size_t>(id) < list.size() ? list[id] : nullptr;
}
