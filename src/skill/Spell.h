#pragma once
// One deity spell of the catalogue "data/spells" and, through its statics, the
// catalogue itself. A spell's id selects its effect and its computer score.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/ByteArray.h"

class BattleState;
class Deity;
class Follower;
namespace kit {
class DisplayObjectContainer;
class Sprite;
} // namespace kit

namespace skill {

class Spell {
public:
    // Target codes: what a cast aims at.
    static constexpr int32_t INSTANT = 0;
    static constexpr int32_t ALLY = 1;
    static constexpr int32_t ALLYENEMY = 2;
    static constexpr int32_t ALLYDEAD = 3;
    static constexpr int32_t ALLYARCANE = 4;
    static constexpr int32_t ALLYANY = 5;
    static constexpr int32_t ALLIES = 6;
    static constexpr int32_t ENEMY = 7;
    static constexpr int32_t ENEMYHIDDEN = 8;
    static constexpr int32_t CHAIN = 9;
    static constexpr int32_t ENEMIES = 10;

    // The catalogue, index = id.
    static std::vector<Spell> list;

    // Reads every record until no bytes remain (replacing the catalogue). Throws
    // kit::EOFError on a record cut short and std::runtime_error on a parent that
    // does not come earlier in the file.
    static void init(kit::ByteArray& bytes);
    static Spell read(kit::ByteArray& bytes, int32_t id);
    void write(kit::ByteArray& bytes) const;

    // Runs the spell's effect; true when it took effect. Pays nothing.
    bool castSpell(Deity& deity, BattleState& battle, Follower* target) const;
    int32_t getManaL(int32_t) const { return mana; }
    int32_t getMana(const Deity&) const { return mana; }
    // Pays for a cast: the deity's own mana falls by the cost and its wait becomes
    // factor × recharge.
    void handleCost(Deity& deity, int32_t factor) const;
    // The computer's score of casting it now (0: not now); leaves the chosen target
    // in SpellPriority::target.
    double getPriority(Deity& deity, BattleState& battle) const;
    const std::string& toString() const { return name; }

    // Drawn by the drawing half, draw/SkillIcons.cpp, like the skills' pictures.
    // Adds the picture of spell `id` to the container at (x, y), its cost under it
    // ("?" for spell 0) and, with showLevel, the level in its corner ("L2", "L0";
    // nothing for an unknown level). Returns the picture. Throws
    // std::out_of_range for an id outside the catalogue.
    static constexpr uint32_t LEVEL_COL = 0xD299FE;
    static std::shared_ptr<kit::Sprite> addIcon(kit::DisplayObjectContainer& container, int32_t id,
                                                std::optional<int32_t> level, bool showLevel, double x = 0,
                                                double y = 0);

    std::string name;
    std::string desc;
    int32_t id = 0;
    int32_t type = 0;
    int32_t image = 0;
    int32_t mana = 0;
    int32_t recharge = 0;
    int32_t parent = 0;
    int32_t target = 0;
    int32_t value = 2;
    int32_t max_level = 0;
    int32_t p_level = 0;
};

} // namespace skill
