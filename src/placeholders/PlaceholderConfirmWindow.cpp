/*
 * Asks a question that a click answers: inside the window runs the callback, outside only closes.
 */
#include "placeholders/PlaceholderConfirmWindow.h"

#include "kit/MouseEvent.h"

PlaceholderConfirmWindow::PlaceholderConfirmWindow(std::string q, std::function<void()> onYes)
    : ui::Window(200, 48, 1, true, 2), question(std::move(q)), onYes_(std::move(onYes)) {
    addEventListener(kit::MouseEvent::MOUSE_UP, this, &PlaceholderConfirmWindow::mouse_up);
}

// The callback is taken out before the window closes, so it runs at most once even if yes is
// called again.
void PlaceholderConfirmWindow::yes() {
    auto fn = std::move(onYes_);
    onYes_ = nullptr;
    beginClose();
    if (fn) fn();
}

void PlaceholderConfirmWindow::mouse_up(kit::MouseEvent& e) {
    if (isPaused()) return;
    auto p = globalToLocal({e.stageX, e.stageY});
    if (p.x >= 0 && p.y >= 0 && p.x <= _width && p.y <= _height)
        yes();
    else
        beginClose();
}
