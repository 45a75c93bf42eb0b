#include "ui/HorizScrollList.h"

#include <cmath>

#include "Main.h"
#include "kit/MouseEvent.h"
#include "kit/Stage.h"
#include "ui/Frame.h"
#include "ui/ScrollList.h"
#include "ui/Text.h"

namespace ui {

HorizScrollList::HorizScrollList(int w, int h, bool hasCloseButton, bool frame, bool isModal, int maxWidth)
    : Window(maxWidth, h, 1, isModal, 0, hasCloseButton), max_width(maxWidth) {
    _width = w;
    if (!isModal) {
        graphics().clear();
        Frame::drawFrame(graphics(), -4, -4, w + 8, h + 8, true, 0x000000, 0.5);
    }
    inner = std::make_shared<kit::Sprite>();
    if (frame) Frame::drawFrame(inner->graphics(), -4, -4, w + 8, h + 8);
    addChildAt(inner, 0);
    dragToScroll = std::make_shared<Text>(0xFFFFFF, 10, 0, 0, ScrollList::hintText());
    dragToScroll->x = (max_width - 280) * 0.5 + 20;
    dragToScroll->y = h - 10;
    dragToScroll->mouseEnabled = false;
    dragToScroll->visible = max_width < w;
    addChild(dragToScroll);
}

void HorizScrollList::resize(int w, bool redraw) {
    _width = w;
    if (redraw) {
        inner->graphics().clear();
        Frame::drawFrame(inner->graphics(), -4, -4, w + 8, _height + 8);
    }
    dragToScroll->visible = max_width < w;
}

bool HorizScrollList::isMoving() const { return !std::isinf(lastX) && moved > Main::DRAG_DELTA; }

void HorizScrollList::mouse_down(kit::MouseEvent& e) {
    kit::Point p = globalToLocal({e.stageX, e.stageY});
    wasInside = containsPt(p);
    if (isPaused()) return;
    if (closeButton && Main::containsPoint(*closeButton, e.stageX, e.stageY)) return;
    kit::Stage* s = stage();
    if (!s) return;
    tracked = s;
    if (wasInside) {
        s->addEventListener(kit::MouseEvent::MOUSE_MOVE, this, &HorizScrollList::moveListener);
        lastX = p.x;
        moved = 0;
    }
    s->addEventListener(kit::MouseEvent::MOUSE_UP, this, &HorizScrollList::upListener);
}

void HorizScrollList::mouse_move(kit::MouseEvent& e) {
    kit::Point p = globalToLocal({e.stageX, e.stageY});
    velocity += p.x - lastX;
    lastX = p.x;
}

void HorizScrollList::stopTracking() {
    if (kit::Stage* s = tracked) {
        s->removeEventListener(kit::MouseEvent::MOUSE_MOVE, this, &HorizScrollList::moveListener);
        s->removeEventListener(kit::MouseEvent::MOUSE_UP, this, &HorizScrollList::upListener);
    }
}

void HorizScrollList::_mouse_up(kit::MouseEvent& e) {
    stopTracking();
    if (!std::isinf(lastX)) {
        lastX = std::numeric_limits<double>::infinity();
        if (moved > Main::DRAG_DELTA) {
            wasInside = false;
            return;
        }
    }
    if (isPaused()) return;
    if (!wasInside) {
        kit::Point q = inner->globalToLocal({e.stageX, e.stageY});
        if (modal && !containsPt(q)) beginClose();
    }
    wasInside = false;
}

void HorizScrollList::mouse_up(kit::MouseEvent& e) {
    if (isPaused()) return;
    if (!isMoving() && closeButton && Main::containsPoint(*closeButton, e.stageX, e.stageY)) {
        Main::playSFX("click");
        beginClose();
    }
}

void HorizScrollList::destroy(kit::Event& e) {
    stopTracking();
    Window::destroy(e);
}

bool HorizScrollList::handle_frame() {
    if (velocity != 0) {
        if (std::abs(velocity) >= 1) {
            moved += std::abs(velocity);
            double d = std::floor(velocity);
            inner->x = std::min(0.0, std::max(static_cast<double>(max_width - _width), inner->x + d));
            velocity *= DECAY;
        } else {
            velocity = 0;
        }
    }
    return Window::handle_frame();
}

} // namespace ui
