/*
 * Runs the action at the press, then once a frame after a delay; wait is both the held flag and
 * the delay counter.
 */
#include "ui/SpecialKeyRep.h"

#include "kit/Event.h"
#include "kit/MouseEvent.h"
#include "kit/Stage.h"
#include "shell/Main.h"

namespace ui {

SpecialKeyRep::SpecialKeyRep(const std::string& label, double kx, double ky, int width, Action action)
    : SpecialKey(label, kx, ky, width, kit::StageListening{.frames = true, .presses = true, .stageReleases = true}),
      onPress(std::move(action)) {}

void SpecialKeyRep::mouse_down(kit::MouseEvent&) {
    Main::playSFX("click");
    if (wait == 0) wait = 1;
    if (onPress) onPress(nullptr);
}

void SpecialKeyRep::enter_frame(kit::Event&) {
    // The press sets wait to 1 and nine frames raise it to 10, so the tenth frame repeats first.
    if (wait == REPEAT) {
        if (onPress) onPress(nullptr);
    } else if (wait != 0) {
        ++wait;
    }
}

void SpecialKeyRep::mouse_up(kit::MouseEvent&) { wait = 0; }

} // namespace ui
