#pragma once
// One damage type of the magic trial's panel: the type's background, the button face and
// the type's icon. Pressing it (mouse down) while no window is open starts dragging a
// token of the type.
#include "kit/Sprite.h"

namespace kit {
class MouseEvent;
}

namespace cutscenes::_MagicBattle {

class SpellTypes;

class TypeButton : public kit::Sprite {
public:
    static constexpr int FACE = 28;       // the button face, a skill picture
    static constexpr double FACE_ALPHA = 0.75;
    static constexpr int ICON_ST = 15;    // core tile of type 0's icon
    static constexpr double ICON_Y = 16;

    // The panel owns the button.
    TypeButton(SpellTypes* buttons, int type);

    SpellTypes* buttons;
    int type;

    virtual void click(kit::MouseEvent& e);
};

}  // namespace cutscenes::_MagicBattle
