#pragma once
// The weapon catalogue, "data/equipment": melee weapons 0 to 20 and ranged weapons 21
// to 41, 0 and 21 being what a follower holds without a weapon. Enemy bands pair
// melee weapon m with ranged weapon m + 21, so both halves rise in strength together.
#include "Diagnostics.h"
#include "TextTable.h"
#include "kit/ByteArray.h"

#include <string>
#include <vector>

namespace datac {

class WeaponTable {
public:
    struct Weapon {
        int line = 0;
        std::string name, desc;
        bool ranged = false;
        int type = 0, range = 1, recharge = 4, stun = 0;
        float damage = 0;
        int projectile = 0, cost = 0;
    };

    static constexpr int COUNT = 42;
    static constexpr int FIRST_RANGED = 21;
    static constexpr int PROJECTILES = 27;  // projectile pictures 0 to 26
    static const char* fileName() { return "equipment.txt"; }
    static const std::vector<std::string>& columns();

    void read(const TextTable& table, Diagnostics& diagnostics);
    kit::ByteArray write() const;
    const std::vector<Weapon>& weapons() const { return weapons_; }

private:
    std::vector<Weapon> weapons_;
};

} // namespace datac
