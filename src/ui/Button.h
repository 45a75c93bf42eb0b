#pragma once
// The game's push button: a gilded, textured frame around a one-line white label that
// calls its action when the mouse is released over it, then clicks. It acts only in
// the topmost window (or, outside any window, only while no window is open).
#include <functional>
#include <string>

#include "kit/Sprite.h"

namespace kit {
class MouseEvent;
}

namespace ui {

class Button : public kit::Sprite {
public:
    Button(const std::string& label, std::function<void()> onSelect, bool padded = true);

    // Changes the label; the frame keeps the width of the first one.
    virtual void setText(const std::string& label);
    virtual void mouse_up(kit::MouseEvent& e);

private:
    std::function<void()> onSelect;
};

} // namespace ui
