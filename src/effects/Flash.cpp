#include "effects/Flash.h"

#include <memory>

#include "kit/DisplayObjectContainer.h"
#include "shell/Main.h"

namespace world::quest {

Flash::Flash(std::function<void()> onEnd, int speed)
    : kit::StageSprite({.frames = true}), onEnd(std::move(onEnd)), speed(speed) {
    mouseEnabled = false;
    graphics().beginFill(0xFFFFFF, 1);
    graphics().drawRect(0, 0, Main::WIDTH, Main::HEIGHT);
    graphics().endFill();
    if (speed != DEFAULT_SPEED) alpha = SHORT_ALPHA;
}

void Flash::enter_frame(kit::Event&) {
    if (++ct != speed) return;
    // Keep the flash alive across its own removal: its container may hold the last owner.
    auto self = sharedAs<Flash>();
    if (parent()) parent()->removeChild(this);
    if (onEnd) {
        auto next = std::move(onEnd);
        onEnd = nullptr;
        next();
    }
}

} // namespace world::quest
