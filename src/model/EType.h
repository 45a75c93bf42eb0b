#pragma once
// The 17 damage types, their display names and the table of how well each type
// hits each other type; every hit in battle is scaled by it.
#include <array>
#include <string>

class Follower;
class FollowerType;

class EType {
public:
    static constexpr int NORMAL = 0;
    static constexpr int FIRE = 1;
    static constexpr int WATER = 2;
    static constexpr int EARTH = 3;
    static constexpr int AIR = 4;
    static constexpr int HOLY = 5;
    static constexpr int DARK = 6;
    static constexpr int LARGE = 7;
    static constexpr int SMALL = 8;
    static constexpr int LIGHTNING = 9;
    static constexpr int METAL = 10;
    static constexpr int POISON = 11;
    static constexpr int PLANT = 12;
    static constexpr int ICE = 13;
    static constexpr int UNDEAD = 14;
    static constexpr int GHOST = 15;
    static constexpr int CRYSTAL = 16;
    static constexpr int N_TYPE = 17;

    static const std::array<std::string, N_TYPE> type_names;
    // damage_table[attack][defend]: 0.5, 1 or 2.
    static const std::array<std::array<double, N_TYPE>, N_TYPE> damage_table;

    // The display name of a type, or "" for a value outside 0 to 16.
    static const std::string& name(int type);
    // damage_table[attack][defend]; 0 when either lies outside 0 to 16.
    static double getTypeMod(int attack, int defend);
    // A hit of type attack against a kind of one or two types (the entries multiply).
    static double getMod(int attack, const FollowerType& kind);
    // A skill hit, resolving the codes -1 (the attacker's own types) and -2 (its
    // selected weapon's type, ranged or melee).
    static double getModifier(int type, const Follower& attacker, const FollowerType& kind,
                              bool ranged = false);
};
