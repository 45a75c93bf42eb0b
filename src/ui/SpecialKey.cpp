#include "ui/SpecialKey.h"

#include "kit/MouseEvent.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace ui {

SpecialKey::SpecialKey(const std::string& labelText, double kx, double ky, int width, Action onPress)
    : onRelease(std::move(onPress)) {
    x = kx;
    y = ky;
    Frame::drawFrame(graphics(), 0, 0, width, 26);
    text = std::make_shared<Text>(0xFFFFFF, 10, width, 1, labelText);
    text->y = 8;
    addChild(text);
    if (onRelease) addEventListener(kit::MouseEvent::MOUSE_UP, this, &SpecialKey::upListener);
}

} // namespace ui
