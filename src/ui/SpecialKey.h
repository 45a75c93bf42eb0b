#pragma once
// A labelled key of the on-screen keyboard (shift, Enter, "123", "ABC") whose action
// runs when the mouse button is released over it.
#include <functional>
#include <memory>
#include <string>

#include "kit/StageSprite.h"

namespace kit {
class MouseEvent;
}

namespace ui {

class Text;

class SpecialKey : public kit::StageSprite {
public:
    using Action = std::function<void(kit::MouseEvent*)>;
    SpecialKey(const std::string& label, double x, double y, int width, Action onPress);

    Text& label() const { return *text; }
    void mouse_up(kit::MouseEvent& e) override;

protected:
    // A key that listens as it chooses instead of acting at the release.
    SpecialKey(const std::string& label, double x, double y, int width, kit::StageListening listening);

    std::shared_ptr<Text> text;

private:
    Action onRelease;
};

} // namespace ui
