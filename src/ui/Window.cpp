#include "ui/Window.h"

#include <algorithm>
#include <cmath>

#include "Main.h"
#include "kit/Event.h"

namespace ui {

Window::Window(int width, int height, int alignTo, bool isModal, int frameStyle, bool closeButton, double alpha)
    : _width(width), _height(height), align(alignTo) {
    graphics().beginFill(0x000000, 0.01);
    graphics().drawRect(-320, -224, 640, 448);
    graphics().endFill();
    if (frameStyle != 0) {
        graphics().beginFill(0x000000, frameStyle == 1 ? alpha : 0.85);
        graphics().drawRect(-PAD, -PAD, width + 2 * PAD, height + 2 * PAD);
        graphics().endFill();
    }
    x = (Main::WIDTH - _width) * 0.5;
    y = align != 0 ? 216 : 8 - _height;
    if (isModal) {
        modal = true;
        Main::menus.push_back(this);
    }
    addEventListener(kit::Event::ADDED_TO_STAGE, this, &Window::init);
    addEventListener(kit::Event::REMOVED_FROM_STAGE, this, &Window::destroy);
}

Window::~Window() {
    auto& menus = Main::menus;
    menus.erase(std::remove(menus.begin(), menus.end(), this), menus.end());
}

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
    addEventListener(kit::Event::ENTER_FRAME, this, &Window::enter_frame);
}

void Window::destroy(kit::Event&) { removeEventListener(kit::Event::ENTER_FRAME, this, &Window::enter_frame); }

void Window::enter_frame(kit::Event&) { handle_frame(); }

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
