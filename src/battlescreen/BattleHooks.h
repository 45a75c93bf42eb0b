#pragma once
// What the battle screen starts above its own layer: the skill and spell animations
// (skill/anim/), the windows of its hotbar (ui/items/, ui/spells/), and where on the world
// map it is fought (map/). The battle screen asks BattleHooks::get(); the game's answers
// are joined with the others (controller/LayerHooks.cpp). Until then a battle animates
// nothing, its hotbar opens and uses nothing, and it is fought on the world map (-1).
#include <cstdint>
#include <memory>

#include "model/Installed.h"

class Deity;
class FollowerRenderer;
namespace skill {
class Skill;
class Spell;
}

class BattleHooks {
public:
    virtual ~BattleHooks() = default;

    // The one in use: the installed hooks, or the silent ones.
    static BattleHooks& get() { return Installed<BattleHooks>::get(); }
    // Makes hooks the ones in use (not owned; they must outlive their use), or puts the
    // silent ones back when null.
    static void install(BattleHooks* hooks) { Installed<BattleHooks>::install(hooks); }

    // The skill's animation from the user's figure onto the target's (none when null).
    virtual void animateSkill(const skill::Skill&, FollowerRenderer& /*user*/, FollowerRenderer* /*target*/) {}
    // The spell's animation, cast by the deity on the target's figure (none when null).
    virtual void animateSpell(const skill::Spell&, Deity& /*caster*/, FollowerRenderer* /*target*/) {}
    // A hotbar item (entry: the complement of its id) dropped on a figure of the battle;
    // false when it was not used.
    virtual bool useItemOn(int32_t /*entry*/, FollowerRenderer* /*target*/) { return false; }
    // The item's window, where it is used in battle or outside.
    virtual void openItem(int32_t /*item*/, bool /*inBattle*/) {}
    // The spell's information, where it may be learnt: a hotbar spell tapped outside battle.
    virtual void openSpell(const std::shared_ptr<Deity>& /*deity*/, const skill::Spell&) {}
    // The place of the world map the battle is fought at: its event set, or -1 on the map.
    virtual int mapLocation() const { return -1; }
};
