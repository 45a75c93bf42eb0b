#include "ui/Slider.h"

#include "Main.h"
#include "kit/BitmapData.h"
#include "kit/MouseEvent.h"
#include "kit/Stage.h"
#include "ui/Frame.h"

namespace ui {

std::shared_ptr<kit::BitmapData> Slider::THUMB;

Slider::Slider(int width, Window* pauseWindow) : WIDTH(width), pause(pauseWindow) {
    x = 7;
    y = 172;
    graphics().beginFill(0x000000, 1);
    graphics().drawRect(0.5, 0.5, WIDTH, 6);
    graphics().endFill();
    Frame::drawGilded(graphics(), -3, -3, WIDTH + 6, 12);
    bar = std::make_shared<kit::Sprite>();
    addChild(bar);
    thumb = std::make_shared<kit::Sprite>();
    if (!THUMB) THUMB = Main::getImage(THUMB_IMAGE);
    thumb->graphics().beginBitmapFill(THUMB, kit::Matrix::translation(-11.5, -4.5));
    thumb->graphics().drawRect(-11.5, -4.5, 24, 24);
    thumb->graphics().endFill();
    thumb->y = -4;
    addChild(thumb);
    thumb->addEventListener(kit::MouseEvent::MOUSE_DOWN, this, &Slider::beginListener);
    addEventListener(kit::MouseEvent::MOUSE_DOWN, this, &Slider::moveSliderListener);
}

bool Slider::isPaused() const {
    if (pause) return Main::peekLast() != pause;
    return !Main::menus.empty();
}

void Slider::begin_drag(kit::MouseEvent& e) {
    if (isPaused()) return;
    Main::playSFX("click");
    offX = e.localX;
    tracked = stage();
    if (tracked) {
        tracked->addEventListener(kit::MouseEvent::MOUSE_UP, this, &Slider::endListener);
        tracked->addEventListener(kit::MouseEvent::MOUSE_MOVE, this, &Slider::dragListener);
    }
}

void Slider::move_slider(kit::MouseEvent& e) {
    if (isPaused()) return;
    if (offX != NO_DRAG) return;
    begin_drag(e);
    offX = 0;
    drag(e);
}

void Slider::end_drag(kit::MouseEvent&) {
    offX = NO_DRAG;
    if (tracked) {
        tracked->removeEventListener(kit::MouseEvent::MOUSE_UP, this, &Slider::endListener);
        tracked->removeEventListener(kit::MouseEvent::MOUSE_MOVE, this, &Slider::dragListener);
    }
}

} // namespace ui
