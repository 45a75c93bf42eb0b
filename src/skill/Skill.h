#pragma once
// One skill of the catalogue "data/skills" and, through its statics, the catalogue
// itself: what each skill costs and weighs in battle, how it is used and the
// battle's random source.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ByteArray.h"
#include "model/Follower.h"

class BattleState;
namespace kit {
class DisplayObjectContainer;
class Sprite;
} // namespace kit

namespace skill {

class Skill {
public:
    // Codes of `type` beside the 17 damage types.
    static constexpr int32_t EQUIP = -2;
    static constexpr int32_t INHERIT = -1;
    // Codes of `weapon`.
    static constexpr int32_t NO_WEAPON = 0;
    static constexpr int32_t MELEE_WEAPON = 1;
    static constexpr int32_t RANGED_WEAPON = 2;

    // Ids of the special skills, found by name while the catalogue is read; 0 until then.
    static int32_t NOTHING;
    static int32_t EVADE;
    static int32_t BLOCK;
    static int32_t REFLECT;
    static int32_t REGENERATE;

    // The catalogue, index = id.
    static std::vector<Skill> list;
    // The battle's random source: a uniform number in [0, 1). Every draw of the
    // battle rules is one call of it.
    static std::function<double()> random;

    // Reads every record until no bytes remain (replacing the catalogue).
    // Throws kit::EOFError on a record cut short.
    static void init(kit::ByteArray& bytes);
    // Reads one record at the current position and gives it the id.
    static Skill read(kit::ByteArray& bytes, int32_t id);
    void write(kit::ByteArray& bytes) const;

    // The wait after the follower uses this skill, in ticks.
    int32_t getRecharge(const Follower& f) const;
    // The weight of this skill for team[index] (0: not now); leaves the chosen
    // target in SkillPriority::target.
    double getPriority(BattleState& battle, FollowerList& team, int index) const;
    // The user pays the mana, then the skill's effect runs.
    void useSkill(BattleState& battle, FollowerList& team, int index, Follower* target) const;
    const std::string& toString() const { return name; }

    // 1, or 2 when the skill is among the follower's first skill_l2 skills.
    static int32_t getSkillLevel(const Skill& skill, const Follower& f);
    // 0.5 × skl × (level + 1): the strength of the follower with this skill.
    static double getSKL(const Skill& skill, const Follower& f);
    // The skill of an id, or nullptr outside the catalogue.
    static const Skill* get(int32_t id);

    // ---- Pictures: drawn by the drawing half, draw/SkillIcons.cpp ----
    // Adds the picture of skill `id` to the container at (x, y) and, when the kind
    // pays mana for its skills and the skill costs any, the cost under it. Returns
    // the picture. Throws std::out_of_range for an id outside the catalogue.
    static std::shared_ptr<kit::Sprite> addIcon(kit::DisplayObjectContainer& container, int32_t id,
                                                const FollowerType& kind, double x = 0, double y = 0);
    // A skill or spell picture (core-sheet cell) added to the container at (x, y).
    static std::shared_ptr<kit::Sprite> addPicture(kit::DisplayObjectContainer& container, int32_t cell, double x,
                                                   double y);
    // The cost line under a skill or spell picture at (x, y): the text in the mana
    // colour, right-aligned over the picture's width, 19 pixels down.
    static void addCostText(kit::DisplayObjectContainer& container, const std::string& text, double x, double y);
    // How opaque skill and spell pictures are drawn, and the colour of their cost.
    static constexpr double ICON_ALPHA = 0.75;
    static constexpr uint32_t MANA_COL = 0x66BBFF;

    std::string name;
    std::string desc;
    int32_t id = 0;
    int32_t type = 0;
    int32_t mana = 0;
    int32_t value = 0;
    int32_t recharge = 0;
    int32_t weapon = 0;
    int32_t offense = 0;
    int32_t defense = 0;
    int32_t support = 0;
    int32_t range = 0;
};

} // namespace skill
