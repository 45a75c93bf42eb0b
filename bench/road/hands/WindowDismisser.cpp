/*
 * Watches the top window and decides at each call whether to leave it, press Escape or close it.
 */
#include "WindowDismisser.h"

#include "kit/Keyboard.h"
#include "shell/Main.h"

WindowDismisser::Act WindowDismisser::next() {
    const ui::Window* top = Main::menus.empty() ? nullptr : Main::menus.back().get();
    frames_ = top_.is(top) ? frames_ + 1 : 0;
    top_.see(top);
    if (!top) return Act::None;
    if (frames_ > options_.stuckAfter) {
        Main::closeLast();
        return Act::Closed;
    }
    // With every = 6, presses fall on counts 5, 11 and 17.
    if (frames_ % options_.every != options_.every - 1) return Act::None;
    harness_.headless->typeKey(kit::Keyboard::ESCAPE);
    return Act::Escape;
}
