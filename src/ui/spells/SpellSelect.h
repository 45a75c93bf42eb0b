#pragma once
// The spell tree of a deity: its own wing with the two extra spells, the Neutral wing
// (or, for a Neutral deity, the Good and Evil wings), and the two root spells, joined by
// arrows that turn green once a spell may be learnt under its parent. A click opens a
// spell's information, from which it is learnt or levelled with a spell point; "(reset)"
// forgets every spell but the first at once. It changes the deity's levels and hotbars
// in place and keeps the opener's "Manage Spells" line current.
#include <functional>
#include <memory>
#include <vector>

#include "ui/Window.h"

class Deity;
namespace skill {
class Spell;
}

namespace ui {

class Text;

namespace _SpellSelect {
class SpellIcon;
}

class SpellSelect : public Window {
public:
    static constexpr int WIDTH = 280, HEIGHT = 152, NEUTRAL_HEIGHT = 172;
    static const std::vector<int> pos, pos2;

    SpellSelect(std::shared_ptr<Deity> deity, std::shared_ptr<Text> skills = nullptr);

    virtual void updateSpellsAvailable();
    virtual void resetSpells(kit::MouseEvent& e);
    virtual void selectSpell(_SpellSelect::SpellIcon& icon);
    virtual void addWing(int wing, int x, int y, bool extra, const std::vector<int>& layout);
    virtual void updateArrows();
    virtual void addArrows(int wing, int x, int y, bool extra, bool vertical);

    using AfterLearn = std::function<void(int spells)>;
    // Opens the spell's information, with a learn action when it may be learnt now.
    static void _selectSpell(const std::shared_ptr<Deity>& deity, const skill::Spell& spell, int spells,
                             AfterLearn afterLearn);
    // A deity's level in a spell (0 outside its list).
    static int levelOf(const Deity& deity, int spell);
    // Raises the spell one level for a point, putting a first learn on a hotbar with room.
    static void learn(Deity& deity, const skill::Spell& spell);
    // The first spell id of a wing.
    static int firstOf(int wing) { return wing == 0 ? 18 : 8 * wing - 6; }

    std::shared_ptr<Deity> deity;
    int spells = 0;
    std::shared_ptr<Text> text;
    std::shared_ptr<kit::Sprite> arrows;
    std::weak_ptr<Text> skills;  // the opener's line; it may close first

private:
    void addSpellIcon(int spell, double x, double y);
};

}  // namespace ui
