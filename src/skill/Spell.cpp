/*
 * Turns the catalogue's byte records into Spell objects and back, and routes a spell's id to its
 * effect and its score. Order matters when reading: read walks parent links through the records
 * already in list, so init appends them in id order. Casting and paying are separate steps;
 * handleCost does the charging.
 */
#include "skill/Spell.h"

#include <stdexcept>

#include "model/CoreMath.h"
#include "model/Deity.h"
#include "skill/Skill.h"
#include "skill/SpellFunc.h"
#include "skill/SpellPriority.h"

namespace skill {

std::vector<Spell> Spell::list;

void Spell::init(kit::ByteArray& bytes) {
    list.clear();
    for (int32_t i = 0; bytes.bytesAvailable() > 0; ++i) list.push_back(read(bytes, i));
}

Spell Spell::read(kit::ByteArray& bytes, int32_t id) {
    Spell s;
    s.name = bytes.readUTF();
    s.desc = bytes.readUTF();
    s.id = id;
    s.type = bytes.readByte();
    s.image = bytes.readShort();
    s.mana = bytes.readByte();
    s.recharge = bytes.readByte();
    // One byte holds two numbers: the top three bits are p_level, the low five parent. 0x43 gives
    // p_level 2 and parent 3.
    const int b = bytes.readUnsignedByte();
    s.p_level = b >> 5;
    s.parent = b & 0x1F;
    s.target = bytes.readByte();
    s.max_level = bytes.readByte();
    s.value = 2;
    // Doubles value once per ancestor, so a spell with two ancestors goes 2, 4, 8. Parent 0 means
    // none and ends the walk.
    for (int32_t p = s.parent; p != 0; p = list[p].parent) {
        if (p >= static_cast<int32_t>(list.size()) || p >= id)
            throw std::runtime_error("Spell " + std::to_string(id) + " names parent " + std::to_string(p) +
                                     ", which does not come before it");
        s.value = saturatingMul(s.value, 2);  // a chain of thirty links would pass 2^31
    }
    return s;
}

void Spell::write(kit::ByteArray& bytes) const {
    bytes.writeUTF(name);
    bytes.writeUTF(desc);
    bytes.writeByte(type);
    bytes.writeShort(image);
    bytes.writeByte(mana);
    bytes.writeByte(recharge);
    // parent must stay within 0 to 31, or its bits spill into p_level.
    bytes.writeByte((p_level << 5) | parent);
    bytes.writeByte(target);
    bytes.writeByte(max_level);
}

bool Spell::castSpell(Deity& deity, BattleState& battle, Follower* target) const {
    const SpellEffect* effect = SpellFunc::effect(id);
    if (!effect) throw std::out_of_range("No effect for spell " + std::to_string(id));
    return (*effect)(*this, deity, battle, target);
}

void Spell::handleCost(Deity& deity, int32_t factor) const {
    deity.mp_deity -= mana;
    deity.recharge = deity.max_recharge = factor * recharge;
}

double Spell::getPriority(Deity& deity, BattleState& battle) const {
    // Cleared first so that no target from an earlier spell survives; the sum scans keep a target
    // that is already set.
    SpellPriority::target = nullptr;
    if (deity.mp_deity < mana) return 0;
    const SpellScore* score = SpellPriority::function(id);
    if (!score) throw std::out_of_range("No score for spell " + std::to_string(id));
    return (*score)(*this, deity, battle);
}

} // namespace skill
