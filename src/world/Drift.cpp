/*
 * Moves the target along a triangle wave around the position it had when the drift was made. Each
 * frame sets x and y from that stored origin, so other moves of the target do not last while it
 * runs.
 */
#include "world/Drift.h"

#include <cmath>

#include "kit/DisplayObject.h"
#include "kit/Event.h"
#include "shell/Main.h"

namespace world {

Drift::Drift(kit::DisplayObject& t) : target(&t), sx(t.x), sy(t.y) {}

std::shared_ptr<Drift> Drift::create(kit::DisplayObject& target) {
    auto d = std::make_shared<Drift>(target);
    target.addEventListener(kit::Event::ADDED_TO_STAGE, d, &Drift::init);
    target.addEventListener(kit::Event::REMOVED_FROM_STAGE, d, &Drift::destroy);
    return d;
}

void Drift::init(kit::Event& e) {
    destroy(e);
    target->addEventListener(kit::Event::ENTER_FRAME, shared_from_this(), &Drift::enter_frame);
}

void Drift::destroy(kit::Event&) { target->removeEventListener(kit::Event::ENTER_FRAME, this, &Drift::enter_frame); }

void Drift::end() {
    auto self = shared_from_this();  // the last listener may hold the last reference
    kit::Event e(kit::Event::REMOVED_FROM_STAGE);
    destroy(e);
    target->removeEventListener(kit::Event::ADDED_TO_STAGE, this, &Drift::init);
    target->removeEventListener(kit::Event::REMOVED_FROM_STAGE, this, &Drift::destroy);
}

void Drift::enter_frame(kit::Event&) {
    ct += 1;
    // Starting at 64 makes the offset begin at 0: it grows to 2.5 at count 128 and is back at 0 at
    // 192.
    double d = RANGE * std::abs(std::fmod(ct, PERIOD) / PERIOD - 0.5);
    double s = Main::scale > 0 ? Main::scale : 1;
    // At scale 2, 10.3 becomes 21 window pixels, hence 10.5.
    target->x = std::floor((sx + d) * s + 0.5) / s;
    target->y = std::floor((sy + d) * s + 0.5) / s;
}

} // namespace world
