/*
 * Draws a framed key with a centred label and runs the stored action, if there is one, when a
 * release reaches it.
 */
#include "ui/SpecialKey.h"

#include "kit/MouseEvent.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace ui {

SpecialKey::SpecialKey(const std::string& labelText, double kx, double ky, int width, Action onPress)
    : SpecialKey(labelText, kx, ky, width, kit::StageListening{.releases = static_cast<bool>(onPress)}) {
    // The delegated constructor has already tested onPress, so it can be moved from here.
    onRelease = std::move(onPress);
}

SpecialKey::SpecialKey(const std::string& labelText, double kx, double ky, int width, kit::StageListening listening)
    : kit::StageSprite(listening) {
    x = kx;
    y = ky;
    Frame::drawFrame(graphics(), 0, 0, width, 26);
    text = std::make_shared<Text>(0xFFFFFF, 10, width, 1, labelText);
    text->y = 8;
    addChild(text);
}

void SpecialKey::mouse_up(kit::MouseEvent& e) {
    // Empty for keys built through the protected constructor.
    if (onRelease) onRelease(&e);
}

} // namespace ui
