#pragma once
// The base of every modal window: a sprite whose faint backdrop covers the whole
// logical screen (so every click reaches it), with an optional gilded frame and close
// button, that slides in from above or below and out again. A modal window stands on
// the window stack Main::menus from the moment it is made (pausing the game) until it
// closes; only the top window reacts to the mouse.
//
// Lifetime: the stack shares the ownership of its windows with their holders (the
// queue of Main::openMenuLater, then the parent on the screen), so a window lives at
// least until it leaves the stack, and an operation that closes a window holds it
// until the close has returned. The constructor cannot own itself yet: it puts the
// window on the stack as a plain entry, which the stack turns into an owning one as
// soon as the window is held by a shared pointer (see Main::adoptMenus).
#include <memory>

#include "kit/Geometry.h"
#include "kit/StageSprite.h"
#include "ui/WindowOptions.h"

namespace kit {
class Event;
class MouseEvent;
} // namespace kit

namespace ui {

class Window : public kit::StageSprite {
public:
    static constexpr int PAD = 4;
    // The gap between a window and the edge of the screen it stands at.
    static constexpr int MARGIN = 8;
    static constexpr int CLOSE_SIZE = 32;  // the close button's square

    Window(int width, int height, WindowOptions options = {});
    ~Window() override;

    int winWidth() const { return _width; }
    int winHeight() const { return _height; }

    // Whether a point in the window's coordinates lies in the content area (edges included).
    virtual bool containsPt(kit::Point p) const;
    // Asked to close: true agrees (the window slides out), false refuses and stays.
    // force is true when the stack closes it from outside (Escape, Main::closeAll ...).
    virtual bool doClose(bool force);
    // Runs when the slide-out has ended, just before the window leaves the screen.
    virtual bool onClose() { return true; }
    // The window has become the top entry of the stack again.
    virtual void activate() {}
    // Whether a click outside the content area may close the window.
    virtual bool canClose() { return true; }
    // Leaves the stack (activating the window below) and slides out.
    void beginClose();
    bool isClosing() const { return _close; }
    bool isModal() const { return modal; }
    // Whether the window stands modal on top of the stack.
    bool isTopOfStack() const;
    // Closing, or modal and not the top entry of the stack.
    bool isPaused() const;
    // One step of the slide; true while the window stands open in its place.
    virtual bool handle_frame();

    void mouse_down(kit::MouseEvent& e) override;
    void mouse_up(kit::MouseEvent& e) override;
    kit::Sprite* getCloseButton() const { return closeButton.get(); }
    // Moves the close button left as far as it runs past the screen's right edge (done
    // again when the window reaches the stage, wherever the window moved it).
    void keepCloseButtonOnScreen();
    // Shows or hides the controls the window stands beside its frame (its close button):
    // a window under another takes no click, so it shows them only on top of the stack.
    virtual void showControls(bool shown);

    void init(kit::Event& e) override;
    void enter_frame(kit::Event& e) override;

protected:
    // The nearly clear backdrop that catches every click on the screen, into the window's graphics.
    void drawBackdrop();
    // The window's own release rules (close button, click outside).
    void windowMouseUp(kit::MouseEvent& e);

    int _width;
    int _height;
    WindowAlign align;
    bool _close = false;
    bool modal = false;
    bool wasInside = false;
    std::shared_ptr<kit::Sprite> closeButton;
};

} // namespace ui
