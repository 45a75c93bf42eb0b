#pragma once
// The weapon catalogue of "data/equipment": melee and ranged weapons with their
// damage type, reach, damage, speed, stun, projectile and price.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kit { class ByteArray; }

class Equipment {
public:
    using Ptr = std::shared_ptr<Equipment>;

    // The catalogue, index = id. Followers hold entries by identity.
    static std::vector<Ptr> list;

    std::string name;
    std::string desc;
    int32_t id = 0;
    bool ranged = false;
    int32_t projectile = 0;
    int32_t type = 0;
    int32_t range = 0;
    double damage = 0;      // stored as a 32-bit float
    int32_t recharge = 0;   // in quarters
    int32_t stun = 0;
    int32_t cost = 0;

    void write(kit::ByteArray& bytes) const;
    // Reads one record; throws kit::EOFError when cut short.
    static Ptr read(kit::ByteArray& bytes, int32_t id);
    static void init(kit::ByteArray& bytes);
    // The entry at id, or null when id lies outside the catalogue.
    static Ptr at(int id);
};
