// The follower's byte records: the saved-game record of versions 12 to 15 and the
// longer record that also keeps the battle state.
#include <cmath>

#include "kit/ByteArray.h"
#include "model/CoreMath.h"
#include "model/Follower.h"
#include "model/RecordError.h"
#include "model/SkillRecord.h"

namespace {

void writeWeapons(kit::ByteArray& bytes, const std::vector<Equipment::Ptr>& list, int32_t sel) {
    bytes.writeByte(255 - static_cast<int>(list.size()));
    for (const auto& w : list) bytes.writeByte(Follower::indexOfEq(Equipment::list, w));
    bytes.writeByte(sel);
}

FollowerType::Ptr kindAt(int id) {
    if (id < 0 || static_cast<size_t>(id) >= FollowerType::list.size() || !FollowerType::list[id])
        throw RecordError("The record names follower kind " + std::to_string(id) + ", which does not exist.");
    return FollowerType::list[id];
}

}  // namespace

void Follower::write(kit::ByteArray& bytes, bool withHP) const {
    bytes.writeUTF(name == type->name ? std::string() : name);
    bytes.writeShort(orig_type->id);
    if (withHP) {
        bytes.writeDouble(hp_);
        bytes.writeByte(mp);
    }
    writeWeapons(bytes, melee, sel_melee);
    writeWeapons(bytes, ranged, sel_ranged);
    bytes.writeInt(exp);
    for (int32_t v : {add_hp, add_mp, add_skl, add_def}) bytes.writeShort(v);
    // The record keeps the follower's own kind, so it keeps its own skills too: one still
    // turned into another kind (a battle drawn at the tick limit changes no one back) would
    // otherwise come back as its own kind with the other kind's skills, its own lost.
    const std::vector<int32_t>& own = isChanged() ? orig_skills : skills;
    bytes.writeByte(static_cast<int>(own.size()));
    for (int32_t s : own) bytes.writeShort(s);
    bytes.writeByte(skills_enabled);
}

int32_t Follower::readEquipment(kit::ByteArray& bytes, std::vector<Equipment::Ptr>& list) {
    int a = bytes.readUnsignedByte();
    if (a <= 246) {
        int b = bytes.readUnsignedByte();
        list.push_back(Equipment::at(a * 256 + b));
        return 0;
    }
    int c = 255 - a;
    // A weapon outside the catalogue stays in the list as an empty entry, as the writer
    // stores it (-1), so a game can always read back its own save.
    for (int i = 0; i < c; ++i) list.push_back(Equipment::at(bytes.readByte()));
    return bytes.readByte();
}

int32_t Follower::readAdd(kit::ByteArray& bytes) {
    double x = bytes.readFloat();
    return floorToInt32(x * 20 + 0.5);
}

FollowerPtr Follower::read(kit::ByteArray& bytes, Deity::Ptr owner, FollowerType::Ptr kind) {
    std::string name = bytes.readUTF();
    int id = bytes.readShort();
    FollowerType::Ptr k = kind ? kind : kindAt(id);
    if (name.empty()) name = k->name;
    auto f = std::make_shared<Follower>(owner, k, -1);
    double h = 0;
    int32_t m = 0;
    if (saveVer >= 15) {
        h = bytes.readDouble();
        m = bytes.readUnsignedByte();
    }
    f->melee.clear();
    f->sel_melee = readEquipment(bytes, f->melee);
    f->ranged.clear();
    f->sel_ranged = readEquipment(bytes, f->ranged);
    f->exp = bytes.readInt();
    for (int32_t* add : {&f->add_hp, &f->add_mp, &f->add_skl, &f->add_def})
        *add = saveVer > 12 ? bytes.readShort() : readAdd(bytes);
    int c = bytes.readByte();
    if (c > 4) throw RecordError("The record holds " + std::to_string(c) + " skills.");
    for (int i = 0; i < c; ++i) {
        int s = bytes.readShort();
        if (!SkillRecord::get(s))
            throw RecordError("The record names skill " + std::to_string(s) + ", which does not exist.");
        f->orig_skills.push_back(s);
    }
    f->level = k->levelFromExperience(f->exp, owner.get());
    f->skills_enabled = bytes.readByte();
    f->updateLevel();
    if (saveVer < 15) {
        f->set_hp(f->max_hp_);
        f->mp = f->max_mp;
    } else {
        f->set_hp(h);
        f->mp = m;
    }
    f->name = name;
    return f;
}

void Follower::writeFull(kit::ByteArray& bytes) const {
    // The record's kind field holds the current kind; the own kind follows at the end.
    Follower asCurrent = *this;
    asCurrent.orig_type = type;
    asCurrent.write(bytes);
    bytes.writeDouble(hp_);
    bytes.writeByte(mp);
    bytes.writeDouble(skl_);
    bytes.writeDouble(def_);
    for (int32_t v : {nextTurn, hidden, stunned, swarm}) bytes.writeByte(v);
    bytes.writeByte(static_cast<int>(damage_over_time.size()));
    for (const DamageOverTime& e : damage_over_time) {
        bytes.writeByte(e.ct);
        bytes.writeDouble(e.dmg);
    }
    bytes.writeByte(maxNextTurn);
    bytes.writeDouble(convert);
    bytes.writeShort(orig_type->id);
}

FollowerPtr Follower::readFull(kit::ByteArray& bytes, Deity::Ptr owner, FollowerType::Ptr kind) {
    FollowerPtr f = read(bytes, owner, kind);
    f->set_hp(bytes.readDouble());
    f->mp = bytes.readUnsignedByte();
    f->set_skl(bytes.readDouble());
    f->set_def(bytes.readDouble());
    f->nextTurn = bytes.readUnsignedByte();
    f->hidden = bytes.readUnsignedByte();
    f->stunned = bytes.readUnsignedByte();
    f->swarm = bytes.readUnsignedByte();
    int p = bytes.readUnsignedByte();
    for (int i = 0; i < p; ++i) {
        int ct = bytes.readUnsignedByte();
        double dmg = bytes.readDouble();
        f->damage_over_time.emplace_back(ct, dmg);
    }
    f->maxNextTurn = bytes.readUnsignedByte();
    f->convert = bytes.readDouble();
    f->orig_type = kindAt(bytes.readShort());
    return f;
}
