#pragma once
// One spell of the player's deity: its picture, name, description and level, and what
// can be done with it now: learn or level it (the learn action given, run once after the
// window starts closing), see what it still needs, cast recharge, heal, blessing or
// revive outside battle on the player's followers (paying the mana at once, nothing on
// the world map), or, in battle, drag it onto a follower.
#include <functional>
#include <memory>

#include "ui/Window.h"

class ManaSlider;
class Follower;
namespace skill {
class Spell;
}

namespace ui {

class SpellInfo : public Window {
public:
    using Learn = std::function<void()>;
    static constexpr int WIDTH = 280;
    static constexpr int UNKNOWN_HEIGHT = 70, KNOWN_HEIGHT = 83, TARGET_HEIGHT = 215, TEAM_HEIGHT = 157;
    static constexpr int RECHARGE = 1, HEAL = 10, BLESSING = 13, REVIVE = 17;

    // required: the parent spell whose level is missing, or null.
    SpellInfo(const skill::Spell& spell, Learn learn, const skill::Spell* required);

    static int getHeight(const skill::Spell& spell);
    virtual void cast_instant(kit::MouseEvent& e);
    virtual void dragSpell(kit::MouseEvent& e);
    virtual bool use_spell2();
    // Casts outside battle on the follower (none for the blessing); true when it took effect.
    virtual bool use_spell(Follower* target);

    const skill::Spell& spell;
    std::shared_ptr<ManaSlider> slider;

private:
    void runLearn();
    void addCastSection(int& y);
    Learn learn;
    std::shared_ptr<kit::Sprite> teamRow;
};

}  // namespace ui
