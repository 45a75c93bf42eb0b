#pragma once
// The base of every modal window: a sprite over the whole logical screen that, when
// modal, stands on the window stack Main::menus from the moment it is made (pausing
// the game) until it closes, and slides in and out of the screen.
//
// Lifetime: the stack does not own its windows. The window's holder (the queue of
// Main::openMenuLater, then its parent on the screen) does; a window that goes away
// leaves the stack with it.
#include "kit/Sprite.h"

namespace ui {

class Window : public kit::Sprite {
public:
    static constexpr int PAD = 4;

    // align: 0 top, 1 centred, 2 bottom; a modal window goes on the stack at once.
    Window(int width, int height, int align, bool modal = true, int frameStyle = 1, bool closeButton = false,
           double alpha = 0.5);
    ~Window() override;

    int winWidth() const { return _width; }
    int winHeight() const { return _height; }

    // Asked to close: true agrees (the window slides out), false refuses and stays.
    // force is true when the stack closes it from outside (Escape, Main::closeAll ...).
    virtual bool doClose(bool force);
    // Runs when the slide-out has ended, just before the window leaves the screen.
    virtual bool onClose() { return true; }
    // The window has become the top entry of the stack again.
    virtual void activate() {}
    virtual bool canClose() { return true; }
    // Leaves the stack (activating the window below) and slides out.
    void beginClose();
    bool isClosing() const { return _close; }
    // Closing, or modal and not the top entry of the stack.
    bool isPaused() const;
    // One step of the slide; true while the window stands open in its place.
    virtual bool handle_frame();

protected:
    void init(kit::Event& e);
    void destroy(kit::Event& e);
    virtual void enter_frame(kit::Event& e);

    int _width;
    int _height;
    int align;
    bool _close = false;
    bool modal = false;
};

} // namespace ui
