#include "ui/ScrollList.h"

#include <cmath>

#include "Main.h"
#include "kit/MouseEvent.h"
#include "kit/Stage.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace ui {

std::string ScrollList::hintText() { return "\x83 Drag To Scroll \x84"; }

ScrollList::ScrollList(int w, int h, bool hasCloseButton, bool frame, bool isModal, int maxHeight)
    : Window(w, h, 1, isModal, 0, hasCloseButton), max_height(maxHeight) {
    if (!isModal) {
        graphics().clear();
        Frame::drawFrame(graphics(), -4, -4, w + 8, h + 8, true, 0x000000, 0.5);
    }
    inner = std::make_shared<kit::Sprite>();
    if (frame) Frame::drawFrame(inner->graphics(), -4, -4, w + 8, h + 8);
    addChildAt(inner, 0);
    dragToScroll = std::make_shared<Text>(0xFFFFFF, 10, 0, 0, hintText());
    dragToScroll->rotation = 90;
    dragToScroll->x = w + 10;
    dragToScroll->y = (max_height - 184) * 0.5 + 20;
    dragToScroll->mouseEnabled = false;
    dragToScroll->visible = max_height < h;
    addChild(dragToScroll);
}

void ScrollList::resize(int h, bool redraw) {
    _height = h;
    if (redraw) {
        inner->graphics().clear();
        Frame::drawFrame(inner->graphics(), -4, -4, _width + 8, h + 8);
    }
    dragToScroll->visible = max_height < h;
}

bool ScrollList::isMoving() const { return !std::isinf(lastY) && moved > Main::DRAG_DELTA; }

void ScrollList::mouse_down(kit::MouseEvent& e) {
    kit::Point p = globalToLocal({e.stageX, e.stageY});
    wasInside = containsPt(p);
    if (isPaused()) return;
    if (closeButton && Main::containsPoint(*closeButton, e.stageX, e.stageY)) return;
    kit::Stage* s = stage();
    if (!s) return;
    tracked = s;
    if (wasInside) {
        s->addEventListener(kit::MouseEvent::MOUSE_MOVE, this, &ScrollList::moveListener);
        lastY = p.y;
        moved = 0;
    }
    s->addEventListener(kit::MouseEvent::MOUSE_UP, this, &ScrollList::upListener);
}

void ScrollList::mouse_move(kit::MouseEvent& e) {
    kit::Point p = globalToLocal({e.stageX, e.stageY});
    velocity += p.y - lastY;
    lastY = p.y;
}

void ScrollList::stopTracking() {
    if (kit::Stage* s = tracked) {
        s->removeEventListener(kit::MouseEvent::MOUSE_MOVE, this, &ScrollList::moveListener);
        s->removeEventListener(kit::MouseEvent::MOUSE_UP, this, &ScrollList::upListener);
    }
}

void ScrollList::_mouse_up(kit::MouseEvent& e) {
    stopTracking();
    if (!std::isinf(lastY)) {
        lastY = std::numeric_limits<double>::infinity();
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

void ScrollList::mouse_up(kit::MouseEvent& e) {
    if (isPaused()) return;
    if (!isMoving() && closeButton && Main::containsPoint(*closeButton, e.stageX, e.stageY)) {
        Main::playSFX("click");
        beginClose();
    }
}

void ScrollList::destroy(kit::Event& e) {
    stopTracking();
    Window::destroy(e);
}

bool ScrollList::handle_frame() {
    if (velocity != 0) {
        if (std::abs(velocity) >= 1) {
            moved += std::abs(velocity);
            double d = std::floor(velocity);
            inner->y = std::min(0.0, std::max(static_cast<double>(max_height - _height), inner->y + d));
            velocity *= DECAY;
        } else {
            velocity = 0;
        }
    }
    if (!_close && !modal) return true;
    double top = (224 - _height) * 0.5;
    if (top < 20) top = 20;
    double step = (216 - top) * 0.25;
    if (_close) {
        y += step;
        if (y >= 216) {
            onClose();
            if (parent()) parent()->removeChild(this);
        }
        return false;
    }
    if (y > top) {
        y -= step;
        return false;
    }
    return true;
}

} // namespace ui
