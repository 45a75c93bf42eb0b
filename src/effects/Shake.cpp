#include "effects/Shake.h"

#include <cmath>

#include "kit/DisplayObject.h"
#include "kit/Event.h"
#include "kit/Random.h"
#include "shell/Main.h"

namespace {
constexpr double MAX_STEP = 2;   // the counter drops by a random amount below this a frame
constexpr double SWING_RATE = 2;
} // namespace

Shake::Shake(const std::shared_ptr<kit::DisplayObject>& target, Options options)
    : ct(options.ct), power(options.power), target(target), onEnd(std::move(options.onEnd)), sx(target->x) {}

std::shared_ptr<Shake> Shake::start(const std::shared_ptr<kit::DisplayObject>& target, Options options) {
    std::shared_ptr<Shake> shake(new Shake(target, std::move(options)));
    shake->attach();
    return shake;
}

void Shake::attach() {
    if (auto t = target.lock()) t->addEventListener(kit::Event::ENTER_FRAME, shared_from_this(), &Shake::enter_frame);
}

void Shake::enter_frame(kit::Event&) {
    if (!onEnd && Main::isPaused()) return;
    auto t = target.lock();
    if (!t) return;
    ct -= MAX_STEP * kit::random();
    if (ct > 0) {
        t->x = sx + power * std::cos(SWING_RATE * ct);
        return;
    }
    t->x = sx;
    // Removing the listener releases the target's hold on this shake: keep it to the end.
    auto keep = shared_from_this();
    t->removeEventListener(kit::Event::ENTER_FRAME, keep, &Shake::enter_frame);
    if (auto fn = std::move(onEnd)) fn();
}
