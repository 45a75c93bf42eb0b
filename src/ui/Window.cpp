#include "ui/Window.h"

#include <algorithm>
#include <cmath>

#include "kit/Event.h"
#include "kit/MouseEvent.h"
#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace ui {

namespace {
// Nearly clear, so the backdrop catches every click without being seen.
constexpr double BACKDROP_ALPHA = 0.01;
// Where a window rests before it slides down from above the screen.
double aboveScreen(int height) { return Window::MARGIN - height; }
// Where a window rests before it slides up from below (and where it leaves to).
constexpr double BELOW_SCREEN = Main::HEIGHT - Window::MARGIN;
// A slide takes four frames.
constexpr double SLIDE_FRACTION = 0.25;
} // namespace

Window::Window(int width, int height, WindowOptions options)
    : kit::StageSprite({.frames = true, .presses = true, .releases = true}),
      _width(width),
      _height(height),
      align(options.align) {
    drawBackdrop();
    if (options.frame != FrameStyle::None)
        Frame::drawFrame(graphics(), -PAD, -PAD, width + 2 * PAD, height + 2 * PAD, options.frame == FrameStyle::Flat, 0,
                         options.alpha);
    x = (Main::WIDTH - _width) * 0.5;
    y = align != WindowAlign::Top ? BELOW_SCREEN : aboveScreen(_height);
    if (options.modal) {
        modal = true;
        Main::pushMenu(this);
    }
    if (options.closeButton) {
        closeButton = std::make_shared<kit::Sprite>();
        Main::drawCore(closeButton->graphics(), {0.5, 0.5, static_cast<double>(Main::SKILL_BG + 15)});
        auto label = std::make_shared<Text>(0xFFFFFF, 20, 32, 1, "X");
        label->alpha = 0.75;
        label->y = 6;
        closeButton->addChild(label);
        closeButton->x = _width - CLOSE_SIZE / 2.0;
        closeButton->y = -CLOSE_SIZE / 2.0;
        addChild(closeButton);
    }
}

Window::~Window() { Main::forgetMenu(this); }

void Window::drawBackdrop() {
    // It covers the whole logical screen wherever the window stands.
    graphics().beginFill(0x000000, BACKDROP_ALPHA);
    graphics().drawRect(-Main::WIDTH, -Main::HEIGHT, 2 * Main::WIDTH, 2 * Main::HEIGHT);
    graphics().endFill();
}

bool Window::containsPt(kit::Point p) const { return p.x >= 0 && p.y >= 0 && p.x <= _width && p.y <= _height; }

bool Window::doClose(bool) {
    _close = true;
    return true;
}

void Window::beginClose() {
    // Leaving the stack may drop the last holder; the window stays until this returns.
    auto self = sharedAs<Window>();
    if (modal) {
        if (doClose(false)) Main::removeMenu(this);
        modal = false;
    }
    _close = true;
}

void Window::showControls(bool shown) {
    if (closeButton) closeButton->visible = shown;
}

bool Window::isTopOfStack() const { return modal && Main::peekLast() == this; }

bool Window::isPaused() const { return _close || (modal && !isTopOfStack()); }

void Window::init(kit::Event& e) {
    // On screen, so held by a shared pointer: the stack may own it now.
    Main::adoptMenus();
    keepCloseButtonOnScreen();
    kit::StageSprite::init(e);
}

// The close button stands over the frame's top right corner, or where the window moved
// it; a window wide enough to bring it past the screen's right edge keeps it just inside
// (windows slide up and down only, so their x is final by now).
void Window::keepCloseButtonOnScreen() {
    if (closeButton) closeButton->x = std::min(closeButton->x, Main::WIDTH - x - CLOSE_SIZE);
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
        // The close callback may drop the window's holders (a change of view).
        auto self = sharedAs<Window>();
        onClose();
        if (parent()) parent()->removeChild(this);
    };
    if (align == WindowAlign::Top) {
        double step = _height * SLIDE_FRACTION;
        if (_close) {
            y -= step;
            if (y <= aboveScreen(_height)) leave();
            return false;
        }
        if (y >= MARGIN || std::isnan(y)) return true;
        y += step;
        return false;
    }
    double top = align == WindowAlign::Centre ? (Main::HEIGHT - _height) * 0.5 : (Main::HEIGHT - _height) - MARGIN;
    double step = (BELOW_SCREEN - top) * SLIDE_FRACTION;
    if (_close) {
        y += step;
        if (y >= BELOW_SCREEN) leave();
        return false;
    }
    if (y <= top) return true;
    y -= step;
    return false;
}

} // namespace ui
