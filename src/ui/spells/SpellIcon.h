#pragma once
// One spell of the spell tree: its type's backdrop (none while not learnt, then dimmed),
// picture, cost and the player's level in it. A click opens its information through
// the tree; in battle a learnt spell is dragged onto a follower to cast it, a short
// press counting as a click. The tree owns its icons and outlives them.
#include "kit/MouseEvent.h"
#include "kit/Sprite.h"

namespace skill {
class Spell;
}

namespace ui {

class SpellSelect;

namespace _SpellSelect {

class SpellIcon : public kit::Sprite {
public:
    static constexpr double DIM = 0.85;

    SpellIcon(SpellSelect* select, const skill::Spell& spell, bool enabled, double x, double y);

    virtual void enable();
    virtual void disable();
    virtual void mouse_up(kit::MouseEvent& e);
    virtual void mouse_down(kit::MouseEvent& e);

    const skill::Spell& spell;
    bool isEnabled() const { return enabled; }
    bool isDraggable() const { return listening == Listening::Press; }

private:
    enum class Listening { Release, Press };
    void listen(Listening how);
    void paint();
    int playerLevel() const;
    SpellSelect* select;  // the tree that holds this icon
    bool enabled;
    Listening listening = Listening::Release;
};

}  // namespace _SpellSelect
}  // namespace ui
