/*
 * Builds the framed label once, then filters each release so that the action runs only when the
 * button's window is on top.
 */
#include "ui/Button.h"

#include "kit/MouseEvent.h"
#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace ui {

Button::Button(const std::string& label, std::function<void()> action, bool padded) : onSelect(std::move(action)) {
    int n = static_cast<int>(label.size());
    // Two letters, padded: 20 + 36 = 56, which leaves 18 pixels on each side of the text.
    Frame::drawFrame(graphics(), -4, -4, 10 * n + (padded ? 36 : 16), 26);
    auto text = std::make_shared<Text>(0xFFFFFF, 10, 0, 0, label);
    text->x = padded ? 14 : 4;
    text->y = 4;
    addChild(text);
    if (onSelect) addEventListener(kit::MouseEvent::MOUSE_UP, this, &Button::mouse_up);
}

// The cast relies on the label staying child 0.
void Button::setText(const std::string& label) { static_cast<Text*>(getChildAt(0))->setText(label); }

void Button::mouse_up(kit::MouseEvent&) {
    ui::Window* own = Main::getWindow(this);
    ui::Window* top = Main::peekLast();
    if (own != top) return;
    // Both missing: a button outside any window acts while no window is open.
    if (!own && !Main::menus.empty()) return;
    onSelect();
    Main::playSFX("click");
}

} // namespace ui
