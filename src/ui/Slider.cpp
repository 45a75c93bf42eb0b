/*
 * Draws the bar and its thumb and turns a press into a drag that drag() follows until the release.
 * offX holds both the grab offset and the drag state: NO_DRAG means that no drag is on.
 */
#include "ui/Slider.h"

#include "kit/BitmapData.h"
#include "kit/MouseEvent.h"
#include "shell/Main.h"
#include "ui/Frame.h"

namespace ui {

std::shared_ptr<kit::BitmapData> Slider::THUMB;

Slider::Slider(int width, Window* pauseWindow) : kit::StageSprite({}), WIDTH(width), pause(pauseWindow) {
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
    // The translation must match the rectangle's corner, or the image would sit shifted inside it.
    thumb->graphics().beginBitmapFill(THUMB, kit::Matrix::translation(-11.5, -4.5));
    thumb->graphics().drawRect(-11.5, -4.5, 24, 24);
    thumb->graphics().endFill();
    thumb->y = -4;
    addChild(thumb);
    thumb->addEventListener(kit::MouseEvent::MOUSE_DOWN, this, &Slider::begin_drag);
    addEventListener(kit::MouseEvent::MOUSE_DOWN, this, &Slider::move_slider);
}

bool Slider::isPaused() const {
    if (pause) return Main::peekLast() != pause;
    return !Main::menus.empty();
}

void Slider::begin_drag(kit::MouseEvent& e) {
    if (isPaused()) return;
    Main::playSFX("click");
    offX = e.localX;
    beginDrag();
}

void Slider::move_slider(kit::MouseEvent& e) {
    if (isPaused()) return;
    // A press on the thumb has already run begin_drag before it bubbles up here; its grab offset
    // must stay.
    if (offX != NO_DRAG) return;
    begin_drag(e);
    // Replaces the offset begin_drag took from the bar press.
    offX = 0;
    drag(e);
}

void Slider::end_drag(kit::MouseEvent&) {
    offX = NO_DRAG;
    endDrag();
}

} // namespace ui
