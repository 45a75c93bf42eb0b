#pragma once
// One entry of the battle-mode pop-up: a mode's icon on its background, highlighted
// while the pointer is over it. mode: the owning button, which holds the entry.
#include <memory>

#include "kit/Sprite.h"

namespace kit {
class Event;
class MouseEvent;
}
class ModeButton;

namespace _ModeButton {

class ModeSelector : public kit::Sprite {
public:
    static constexpr int FIRST_ICON = 40;
    ModeSelector(ModeButton* mode, int id);

    ModeButton* mode;
    int id;
    std::shared_ptr<kit::Sprite> bg, bg_sel, fg;
    bool isOver = false;

    void over();
    void out();
    void mouse_move(kit::MouseEvent& e);
    void destroy(kit::Event& e);
    void begin();
    void end();
    void click(kit::MouseEvent& e);
};

} // namespace _ModeButton
