/*
 * Draws one character key and sends its code to the keyboard, at the press and then from a frame
 * counter that the release resets.
 */
#include "ui/Key.h"

#include "kit/Event.h"
#include "kit/MouseEvent.h"
#include "kit/Stage.h"
#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/OnScreenKeyboard.h"
#include "ui/Text.h"

namespace ui {

Key::Key(OnScreenKeyboard* owner, int c, double kx, double ky)
    : kit::StageSprite({.frames = true, .presses = true, .stageReleases = true}), keyboard(owner) {
    x = kx;
    y = ky;
    setCode(c);
}

void Key::setCode(int c) {
    code = c;
    graphics().clear();
    Frame::drawFrame(graphics(), 0, 0, code == 32 ? 130 : 26, 26);
    if (code > 32) Text::drawOnTopSize(graphics(), {8, 8, static_cast<double>(code - 33)}, 10);
}

void Key::mouse_down(kit::MouseEvent&) {
    Main::playSFX("click");
    if (wait == 0) wait = 1;
    keyboard->insert(code);
}

void Key::enter_frame(kit::Event&) {
    // The code is read anew for each repeat: after a one-time shift, a held key types "A" and then
    // "a", because insert has recoded it.
    if (wait == REPEAT)
        keyboard->insert(code);
    else if (wait != 0)
        ++wait;
}

void Key::mouse_up(kit::MouseEvent&) { wait = 0; }

} // namespace ui
