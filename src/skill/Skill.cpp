#include "skill/Skill.h"

#include <cmath>
#include <stdexcept>

#include "model/Equipment.h"
#include "model/Follower.h"
#include "skill/CatalogueServices.h"
#include "skill/SkillFunc.h"
#include "skill/SkillPriority.h"

namespace skill {

std::vector<Skill> Skill::list;

namespace {
// The core model finds the skills through the services they install here, as this class
// is initialised: every program that links the skills (the game, the tests of the rules,
// the benchmarks) has them without anything above the skills joining them.
[[maybe_unused]] const bool skillServicesInstalled = (CatalogueServices::install(), true);
} // namespace

void Skill::init(kit::ByteArray& bytes) {
    list.clear();
    for (int32_t i = 0; bytes.bytesAvailable() > 0; ++i) list.push_back(read(bytes, i));
}

Skill Skill::read(kit::ByteArray& bytes, int32_t id) {
    Skill s;
    s.name = bytes.readUTF();
    s.desc = bytes.readUTF();
    s.id = id;
    int32_t* fields[] = {&s.type, &s.mana, &s.value, &s.recharge, &s.weapon,
                         &s.offense, &s.defense, &s.support, &s.range};
    // The nine bytes are read before any is stored, so a short record changes nothing.
    int32_t values[9];
    for (int32_t& v : values) v = bytes.readByte();
    for (int i = 0; i < 9; ++i) *fields[i] = values[i];

    struct Special { const char* name; int32_t* id; };
    static const Special specials[] = {{"Nothing", &NOTHING}, {"Evade", &EVADE}, {"Block", &BLOCK},
                                       {"Reflect", &REFLECT}, {"Regenerate", &REGENERATE}};
    for (const auto& sp : specials) {
        if (s.name == sp.name) {
            *sp.id = id;
            break;
        }
    }
    return s;
}

void Skill::write(kit::ByteArray& bytes) const {
    bytes.writeUTF(name);
    bytes.writeUTF(desc);
    for (int32_t v : {type, mana, value, recharge, weapon, offense, defense, support, range})
        bytes.writeByte(v);
}

int32_t Skill::getRecharge(const Follower& f) const {
    double m = 1;
    if (weapon != NO_WEAPON) {
        const Equipment::Ptr w = f.getEquip(weapon == MELEE_WEAPON ? 1 : 2);
        m = 0.25 * (w ? w->recharge : 4);
    }
    return static_cast<int32_t>(std::ceil(m * recharge));
}

double Skill::getPriority(BattleState& battle, FollowerList& team, int index) const {
    SkillPriority::target = nullptr;
    Follower& f = *team[index];
    if (!f.canUseMana(mana)) {
        f.notification = Follower::NO_MANA;
        return 0;
    }
    const auto& fn = SkillPriority::function(id);
    const double w = fn ? fn(*this, battle, team, index) : 0.0;
    if (w != 0) return w; // a NaN score goes through as it is
    if (range > 0 && index >= range) f.notification = Follower::OUT_OF_RANGE;
    return 0;
}

void Skill::useSkill(BattleState& battle, FollowerList& team, int index, Follower* target) const {
    if (index < 0 || index >= static_cast<int>(team.size())) return;
    team[index]->useMana(mana);
    if (const SkillEffect* effect = SkillFunc::effect(id)) (*effect)(*this, battle, team, index, target);
}

int32_t Skill::getSkillLevel(const Skill& skill, const Follower& f) {
    if (skill.id == NOTHING) return 1;
    const int n = std::min<int>(f.skill_l2, static_cast<int>(f.skills.size()));
    for (int i = 0; i < n; ++i)
        if (f.skills[i] == skill.id) return 2;
    return 1;
}

double Skill::getSKL(const Skill& skill, const Follower& f) {
    return 0.5 * f.skl() * (getSkillLevel(skill, f) + 1);
}

} // namespace skill
