#include "ui/SpecialKeyRep.h"

#include "Main.h"
#include "kit/Event.h"
#include "kit/MouseEvent.h"
#include "kit/Stage.h"

namespace ui {

SpecialKeyRep::SpecialKeyRep(const std::string& label, double kx, double ky, int width, Action action)
    : SpecialKey(label, kx, ky, width, nullptr), onPress(std::move(action)) {
    addEventListener(kit::MouseEvent::MOUSE_DOWN, this, &SpecialKeyRep::downListener);
    addEventListener(kit::Event::ADDED_TO_STAGE, this, &SpecialKeyRep::initListener);
    addEventListener(kit::Event::REMOVED_FROM_STAGE, this, &SpecialKeyRep::destroyListener);
}

void SpecialKeyRep::mouse_down(kit::MouseEvent&) {
    Main::playSFX("click");
    if (wait == 0) wait = 1;
    if (onPress) onPress(nullptr);
}

void SpecialKeyRep::enter_frame(kit::Event&) {
    if (wait == REPEAT) {
        if (onPress) onPress(nullptr);
    } else if (wait != 0) {
        ++wait;
    }
}

void SpecialKeyRep::mouse_up(kit::MouseEvent&) { wait = 0; }

void SpecialKeyRep::init(kit::Event& e) {
    destroy(e);
    addEventListener(kit::Event::ENTER_FRAME, this, &SpecialKeyRep::frameListener);
    tracked = stage();
    if (tracked) tracked->addEventListener(kit::MouseEvent::MOUSE_UP, this, &SpecialKeyRep::upListener);
}

void SpecialKeyRep::destroy(kit::Event&) {
    removeEventListener(kit::Event::ENTER_FRAME, this, &SpecialKeyRep::frameListener);
    if (tracked) tracked->removeEventListener(kit::MouseEvent::MOUSE_UP, this, &SpecialKeyRep::upListener);
    tracked = nullptr;
}

} // namespace ui
