#pragma once
// A labelled key of the on-screen keyboard (shift, Enter, "123", "ABC") whose action
// runs when the mouse button is released over it.
#include <functional>
#include <memory>
#include <string>

#include "kit/Sprite.h"

namespace kit {
class MouseEvent;
}

namespace ui {

class Text;

class SpecialKey : public kit::Sprite {
public:
    using Action = std::function<void(kit::MouseEvent*)>;
    SpecialKey(const std::string& label, double x, double y, int width, Action onPress);

    Text& label() const { return *text; }

protected:
    std::shared_ptr<Text> text;

private:
    void upListener(kit::MouseEvent& e) {
        if (onRelease) onRelease(&e);
    }
    Action onRelease;
};

} // namespace ui
