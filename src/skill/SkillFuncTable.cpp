// The effect of every skill id. Ids name effects here; the skills' names and
// numbers live in the catalogue.
#include "skill/SkillFunc.h"

namespace skill {

// Turns a skill id into a ready-made effect that callers share. A lookup enters through effect(),
// which checks the id and points into the table held by skill_func(). That table is built on the
// first valid lookup, and destruct_aoe() builds its separate blast just before it. Both live in
// function-local statics, so they are made once and keep their addresses until the program ends;
// callers borrow them and must not free them.
const SkillEffect& SkillFunc::destruct_aoe() {
    // The blast has no slot of its own in the table. Its second argument follows the same pattern
    // as the area entries there: slot 46 passes 6 and slot 73 passes 100, the reaches their scores
    // use.
    static const SkillEffect blast = aoe_damage(7.9, 100);
    return blast;
}

const std::array<SkillEffect, SkillFunc::COUNT>& SkillFunc::skill_func() {
    // The result is dropped on purpose, as the call matters only for its order. The blast is
    // complete before the table starts to build, and since statics are destroyed in reverse order
    // of construction, it also outlives the table at exit.
    destruct_aoe();
    // Position alone ties an effect to its id; the numbers in the margin are plain comments that
    // the compiler never checks. An entry inserted or removed in the middle shifts the ones after
    // it, and they would no longer line up with the score table in SkillPriority, which uses the
    // same ids: slot 41 is a weapon enchantment in both. New skills therefore go at the end, in
    // both tables.
    static const std::array<SkillEffect, COUNT> table = {
        /*  0 */ SkillFunc::weapon_damage,
        /*  1 */ SkillFunc::weapon_damage,
        /*  2 */ SkillFunc::triple_weap_damage,
        /*  3 */ SkillFunc::triple_weap_damage,
        /*  4 */ SkillFunc::passive_skill,
        /*  5 */ SkillFunc::stun_damage(2.6, 1),
        /*  6 */ SkillFunc::direct_damage(3),
        /*  7 */ SkillFunc::passive_skill,
        /*  8 */ SkillFunc::direct_damage(1.6),
        /*  9 */ SkillFunc::stun_damage(2, 2),
        /* 10 */ SkillFunc::passive_skill,
        /* 11 */ SkillFunc::heal_one(0.3),
        /* 12 */ SkillFunc::hide(-2),
        /* 13 */ SkillFunc::stun_damage(0, 4),
        /* 14 */ SkillFunc::stun_damage(1.6, 1),
        /* 15 */ SkillFunc::stun_damage(1, 2),
        /* 16 */ SkillFunc::lure,
        /* 17 */ SkillFunc::direct_damage(2.6),
        /* 18 */ SkillFunc::roar,
        /* 19 */ SkillFunc::direct_damage(2.2),
        /* 20 */ SkillFunc::direct_damage(6.8),
        /* 21 */ SkillFunc::stun_damage(4.6, 1),
        /* 22 */ SkillFunc::charge(3.4, 0),
        /* 23 */ SkillFunc::drain(4.8),
        /* 24 */ SkillFunc::direct_damage(5.2),
        /* 25 */ SkillFunc::topple(2.8, 1),
        /* 26 */ SkillFunc::mana_drain(3),
        /* 27 */ SkillFunc::boost_one(0, 4),
        /* 28 */ SkillFunc::direct_damage(8.4),
        /* 29 */ SkillFunc::rage(8.9),
        /* 30 */ SkillFunc::passive_skill,
        /* 31 */ SkillFunc::self_destruct,
        /* 32 */ SkillFunc::aoe_stun_damage(0, 2, 100),
        /* 33 */ SkillFunc::song(0.25, 0.25),
        /* 34 */ SkillFunc::boost_all(0.75, 0.75),
        /* 35 */ SkillFunc::polymorph,
        /* 36 */ SkillFunc::shuffle,
        /* 37 */ SkillFunc::direct_damage(3.4),
        /* 38 */ SkillFunc::direct_damage(6.8),
        /* 39 */ SkillFunc::stun_damage(4.6, 1),
        /* 40 */ SkillFunc::direct_damage(5),
        /* 41 */ SkillFunc::enchant_weapon_damage,
        /* 42 */ SkillFunc::chain_damage(6),
        /* 43 */ SkillFunc::direct_damage(0.5),
        /* 44 */ SkillFunc::direct_damage(2.4),
        /* 45 */ SkillFunc::direct_damage(10),
        /* 46 */ SkillFunc::aoe_damage(6, 6),
        /* 47 */ SkillFunc::stun_damage(2.2, 1),
        /* 48 */ SkillFunc::summon(129),
        /* 49 */ SkillFunc::aoe_stun_damage(3.4, 1, 100),
        /* 50 */ SkillFunc::summon(130),
        /* 51 */ SkillFunc::fly,
        /* 52 */ SkillFunc::hide(2),
        /* 53 */ SkillFunc::stun_damage(2.8, 2),
        /* 54 */ SkillFunc::chain_stun_damage(3.6, 2),
        /* 55 */ SkillFunc::aoe_stun_damage(0, 2, 3),
        /* 56 */ SkillFunc::boost_one(1.5, 1.5),
        /* 57 */ SkillFunc::stun_damage(4, 2),
        /* 58 */ SkillFunc::enchant_weapon_damage,
        /* 59 */ SkillFunc::heal_all(0.5),
        /* 60 */ SkillFunc::direct_damage(10),
        /* 61 */ SkillFunc::revive,
        /* 62 */ SkillFunc::direct_damage(2.8),
        /* 63 */ SkillFunc::direct_damage(6.8),
        /* 64 */ SkillFunc::lower_one(1, 1),
        /* 65 */ SkillFunc::aoe_damage(6, 6),
        /* 66 */ SkillFunc::direct_damage(5.2),
        /* 67 */ SkillFunc::swarm,
        /* 68 */ SkillFunc::direct_damage(1.8),
        /* 69 */ SkillFunc::direct_damage(1.8),
        /* 70 */ SkillFunc::chain_damage(1.8),
        /* 71 */ SkillFunc::direct_damage(6.8),
        /* 72 */ SkillFunc::recharge,
        /* 73 */ SkillFunc::aoe_damage(4, 100),
        /* 74 */ SkillFunc::direct_damage(5.2),
        /* 75 */ SkillFunc::decapitate(15),
        /* 76 */ SkillFunc::damage_over_time(2.4, 0.08, 10),
        /* 77 */ SkillFunc::damage_over_time(0.5, 0.095, 20),
        /* 78 */ SkillFunc::damage_over_time(6, 0.1, 10),
        /* 79 */ SkillFunc::enchant_weapon_damage,
        /* 80 */ SkillFunc::aoe_damage_over_time(3, 4, 0.3, 20),
        /* 81 */ SkillFunc::damage_over_time(1, 0.44, 5),
        /* 82 */ SkillFunc::aoe_damage(1, 5),
        /* 83 */ SkillFunc::drain_aoe(1.4, 5),
        /* 84 */ SkillFunc::aoe_damage(6, 6),
        /* 85 */ SkillFunc::decay_stun_damage(1.8, 2),
        /* 86 */ SkillFunc::stun_damage(6, 1),
        /* 87 */ SkillFunc::direct_damage(6.8),
        /* 88 */ SkillFunc::enchant_weapon_damage,
        /* 89 */ SkillFunc::aoe_damage(4, 100),
        /* 90 */ SkillFunc::direct_damage(5.2),
        /* 91 */ SkillFunc::decay_damage(9.6),
        /* 92 */ SkillFunc::reanimate,
        /* 93 */ SkillFunc::decapitate(40),
        /* 94 */ SkillFunc::stun_damage(0, 2),
        /* 95 */ SkillFunc::stun_damage(3.2, 2),
        /* 96 */ SkillFunc::direct_damage(8.4),
        /* 97 */ SkillFunc::steal_soul(30),
        /* 98 */ SkillFunc::passive_skill,
    };
    return table;
}

const SkillEffect* SkillFunc::effect(int32_t id) {
    // Negative ids have to be caught here, because as an array index -1 would turn into a huge
    // unsigned number. Callers must be ready for null; a rejected id does not build the table
    // either.
    if (id < 0 || id >= COUNT) return nullptr;
    // The address stays valid for the rest of the program, so a caller may keep it.
    return &skill_func()[id];
}

} // namespace skill
