#pragma once
// One skill of the catalogue "data/skills" and, through its statics, the catalogue
// itself: what each skill costs and weighs in battle and how it is used. Its record (the
// fields read from the file), the special skills' ids and the battle's random source are
// its SkillRecord, which the core model reads below the skills (Skill::NOTHING,
// Skill::random and the fields keep their names here).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ByteArray.h"
#include "model/Follower.h"
#include "model/SkillRecord.h"

class BattleState;
namespace kit {
class DisplayObjectContainer;
class Sprite;
} // namespace kit

namespace skill {

class Skill : public SkillRecord {
public:
    // The catalogue, index = id.
    static std::vector<Skill> list;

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
    // The skill of an id, or nullptr outside the catalogue (SkillRecord::get, as a skill).
    // Inline: the rules look skills up on every turn, and the model through the services.
    static const Skill* get(int32_t id) {
        return id >= 0 && id < static_cast<int32_t>(list.size()) ? &list[id] : nullptr;
    }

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
};

} // namespace skill
