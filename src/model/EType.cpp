/*
 * Turns a damage type and the kind it strikes into a factor for the damage. The three lookups
 * build on one another: getModifier resolves the codes -1 and -2 into real types, getMod
 * multiplies over the one or two types of the kind being hit, and getTypeMod reads a single table
 * entry. The table is constant, so results depend on nothing but the arguments.
 */
#include "model/EType.h"

#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"

const std::array<std::string, EType::N_TYPE> EType::type_names = {
    "Normal", "Fire", "Water", "Earth", "Air", "Holy", "Dark", "Large", "Small",
    "Bolt", "Metal", "Poison", "Plant", "Ice", "Undead", "Ghost", "Shard"};

// Rows: attacking type; columns: defending type, both in constant order.
const std::array<std::array<double, EType::N_TYPE>, EType::N_TYPE> EType::damage_table = {{
    {1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 0.5, 1, 1, 1, 1, 0.5, 0.5},
    {1, 1, 0.5, 0.5, 1, 1, 2, 1, 1, 1, 1, 1, 2, 2, 1, 1, 1},
    {1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 0.5, 0.5, 1, 1, 1},
    {1, 1, 1, 1, 0.5, 1, 1, 1, 0.5, 2, 1, 1, 0.5, 1, 1, 1, 1},
    {2, 1, 1, 0.5, 1, 1, 1, 0.5, 2, 1, 0.5, 1, 1, 1, 1, 1, 0.5},
    {0.5, 1, 1, 1, 1, 0.5, 2, 1, 1, 1, 1, 1, 0.5, 1, 2, 2, 1},
    {2, 1, 1, 1, 1, 2, 0.5, 1, 0.5, 1, 1, 1, 2, 1, 1, 1, 1},
    {2, 1, 1, 1, 1, 1, 1, 2, 0.5, 1, 1, 1, 1, 1, 1, 0.5, 0.5},
    {0.5, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 0.5, 0.5},
    {1, 1, 2, 0.5, 2, 1, 1, 1, 1, 2, 2, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 0.5, 1, 1, 1, 1, 1, 2, 1, 2, 1, 1, 0.5, 0.5},
    {2, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 2, 1, 0.5, 0.5, 1},
    {1, 0.5, 2, 2, 1, 1, 1, 1, 1, 1, 0.5, 2, 1, 1, 1, 1, 1},
    {1, 0.5, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 0.5, 0.5},
    {0.5, 1, 1, 1, 1, 0.5, 1, 0.5, 0.5, 1, 1, 1, 1, 1, 1, 2, 1},
    {1, 1, 1, 1, 0.5, 1, 1, 1, 0.5, 1, 1, 1, 1, 1, 1, 1, 2},
}};

namespace {
bool valid(int t) { return t >= 0 && t < EType::N_TYPE; }
} // namespace

// The static empty string gives an unknown type something to refer to that outlives the call.
const std::string& EType::name(int type) {
    static const std::string none;
    return valid(type) ? type_names[type] : none;
}

// An unknown type yields 0, not a neutral 1, so it wipes out a whole product. Callers must sort
// out "no type" before they ask.
double EType::getTypeMod(int attack, int defend) {
    if (!valid(attack) || !valid(defend)) return 0;
    return damage_table[attack][defend];
}

// A missing second type, whether absent or stored as -1, counts as 1 and is never looked up. Fire
// against a Plant and Ice kind gives 2 * 2 = 4.
double EType::getMod(int attack, const FollowerType& kind) {
    const int second = kind.types.size() > 1 ? kind.types[1] : -1;
    const double f2 = second == -1 ? 1.0 : getTypeMod(attack, second);
    const double f1 = kind.types.empty() ? 1.0 : getTypeMod(attack, kind.types[0]);
    return f1 * f2;
}

double EType::getModifier(int type, const Follower& attacker, const FollowerType& kind, bool ranged) {
    // Both of the attacker's types count, so up to four entries multiply; an attacker without
    // types hits as Normal. A Fire and Water attacker against a pure Plant kind gets 2 * 0.5 = 1.
    if (type == -1) {
        const auto& own = attacker.type->types;
        const int a0 = own.empty() ? 0 : own[0];
        const int a1 = own.size() > 1 ? own[1] : -1;
        return getMod(a0, kind) * (a1 == -1 ? 1.0 : getMod(a1, kind));
    }
    // With no weapon in the selected slot the hit is neutral.
    if (type == -2) {
        const Equipment::Ptr w = ranged ? attacker.getEquip(2) : attacker.getEquip(1);
        return w ? getMod(w->type, kind) : 1.0;
    }
    return getMod(type, kind);
}
