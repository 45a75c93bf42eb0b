#pragma once
// The token that follows the pointer while a type button of the magic trial is held:
// it enlarges the enemy under it and shows "Cast <type> on <kind>" above the bottom bar;
// released over an enemy it casts the type through the trial's useType. Released
// anywhere it leaves (with its hint) and every enemy is back to its normal size.
//
// Ownership: the game controller holds the token while it is dragged; the trial and the
// enemy under it are observed weakly (the trial may end, an enemy may slide away).
#include <memory>
#include <string>

#include "kit/Sprite.h"

namespace kit {
class Event;
class MouseEvent;
}
namespace ui {
class Text;
}

namespace cutscenes {
class MagicBattle;
}

namespace cutscenes::_MagicBattle {

class DragType : public kit::Sprite {
public:
    static constexpr double HIGHLIGHT = 1.25;
    static constexpr double HINT_Y = 145;

    DragType(const std::shared_ptr<MagicBattle>& battle, int type);

    std::weak_ptr<MagicBattle> battle;
    int type;
    std::weak_ptr<kit::DisplayObject> target;
    std::shared_ptr<ui::Text> text;
    std::string desc;

    virtual void init(kit::MouseEvent& e);
    virtual void end(kit::MouseEvent& e);
    virtual void move(kit::MouseEvent* e);
    virtual void clearHighlight();
    static void setSel(kit::DisplayObject& object, bool on);

private:
    void moved(kit::MouseEvent& e) { move(&e); }
    void follow(double stageX, double stageY);
};

}  // namespace cutscenes::_MagicBattle
