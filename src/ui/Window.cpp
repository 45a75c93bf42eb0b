#include "ui/Window.h"

#include <algorithm>
#include <cmath>

#include "Main.h"
#include "kit/Event.h"
#include "kit/MouseEvent.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace ui {

Window::Window(int width, int height, int alignTo, bool isModal, int frameStyle, bool hasCloseButton, double alpha)
    : _width(width), _height(height), align(alignTo) {
    graphics().beginFill(0x000000, 0.01);
    graphics().drawRect(-320, -224, 640, 448);
    graphics().endFill();
    if (frameStyle != 0) Frame::drawFrame(graphics(), -PAD, -PAD, width + 2 * PAD, height + 2 * PAD, frameStyle == 1, 0, alpha);
    x = (Main::WIDTH - _width) * 0.5;
    y = align != 0 ? 216 : 8 - _height;
    if (isModal) {
        modal = true;
        Main::menus.push_back(this);
    }
    if (hasCloseButton) {
        closeButton = std::make_shared<kit::Sprite>();
        Main::drawCore(closeButton->graphics(), {0.5, 0.5, static_cast<double>(Main::SKILL_BG + 15)});
        auto label = std::make_shared<Text>(0xFFFFFF, 20, 32, 1, "X");
        label->alpha = 0.75;
        label->y = 6;
        closeButton->addChild(label);
        closeButton->x = _width - 16;
        closeButton->y = -16;
        addChild(closeButton);
    }
    addEventListener(kit::Event::ADDED_TO_STAGE, this, &Window::initListener);
    addEventListener(kit::Event::REMOVED_FROM_STAGE, this, &Window::destroyListener);
}

Window::~Window() {
    auto& menus = Main::menus;
    menus.erase(std::remove(menus.begin(), menus.end(), this), menus.end());
}

bool Window::containsPt(kit::Point p) const { return p.x >= 0 && p.y >= 0 && p.x <= _width && p.y <= _height; }

bool Window::doClose(bool) {
    _close = true;
    return true;
}

void Window::beginClose() {
    if (modal) {
        if (doClose(false)) Main::removeMenu(this);
        modal = false;
    }
    _close = true;
}

bool Window::isPaused() const {
    return _close || (modal && (Main::menus.empty() || Main::menus.back() != this));
}

void Window::init(kit::Event& e) {
    destroy(e);
    addEventListener(kit::MouseEvent::MOUSE_DOWN, this, &Window::mouseDownListener);
    addEventListener(kit::MouseEvent::MOUSE_UP, this, &Window::mouseUpListener);
    addEventListener(kit::Event::ENTER_FRAME, this, &Window::frameListener);
}

void Window::destroy(kit::Event&) {
    removeEventListener(kit::MouseEvent::MOUSE_DOWN, this, &Window::mouseDownListener);
    removeEventListener(kit::MouseEvent::MOUSE_UP, this, &Window::mouseUpListener);
    removeEventListener(kit::Event::ENTER_FRAME, this, &Window::frameListener);
}

void Window::enter_frame(kit::Event&) { handle_frame(); }

void Window::mouse_down(kit::MouseEvent& e) { wasInside = containsPt(globalToLocal({e.stageX, e.stageY})); }

void Window::mouse_up(kit::MouseEvent& e) { windowMouseUp(e); }

void Window::windowMouseUp(kit::MouseEvent& e) {
    if (isPaused()) return;
    if (closeButton && Main::containsPoint(*closeButton, e.stageX, e.stageY)) {
        Main::playSFX("click");
        beginClose();
        wasInside = false;
        return;
    }
    if (canClose() && !wasInside && !containsPt(globalToLocal({e.stageX, e.stageY}))) beginClose();
    wasInside = false;
}

bool Window::handle_frame() {
    auto leave = [this] {
        onClose();
        if (parent()) parent()->removeChild(this);
    };
    if (align == 0) {
        double step = _height * 0.25;
        if (_close) {
            y -= step;
            if (y <= 8 - _height) leave();
            return false;
        }
        if (y >= 8 || std::isnan(y)) return true;
        y += step;
        return false;
    }
    double top = align == 1 ? (224 - _height) * 0.5 : (224 - _height) - 8;
    double step = (216 - top) * 0.25;
    if (_close) {
        y += step;
        if (y >= 216) leave();
        return false;
    }
    if (y <= top) return true;
    y -= step;
    return false;
}

} // namespace ui
