/*
 * Runs a fade as a per-frame listener on Main's inner container. The counter goes from 0 to twice
 * the speed: brightness falls in the first half, the transition runs at the midpoint, and
 * brightness rises in the second.
 */
#include "placeholders/PlaceholderFade.h"

#include <algorithm>

#include "Main.h"
#include "kit/Event.h"

void PlaceholderFade::start(std::function<void()> transition, int speed) {
    if (!Main::instance || !Main::instance->inner) return;
    auto fade = std::make_shared<PlaceholderFade>();
    fade->self_ = fade;
    fade->speed_ = std::max(1, speed);
    // Without a transition the count starts at the midpoint, so the first frame at speed 12
    // already shows 1/12 brightness.
    fade->ct_ = transition ? 0 : fade->speed_;
    fade->transition_ = std::move(transition);
    if (!fade->transition_) setFade(*Main::instance->inner, 0);
    Main::instance->inner->addEventListener(kit::Event::ENTER_FRAME, fade, &PlaceholderFade::enter_frame);
}

void PlaceholderFade::setFade(kit::DisplayObject& object, double level) {
    kit::ColorTransform ct;
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = level;
    object.colorTransform = ct;
}

void PlaceholderFade::enter_frame(kit::Event&) {
    // Holds the fade until the handler returns, even if its listener is removed meanwhile.
    auto keep = self_.lock();
    if (!Main::instance || !Main::instance->inner) return;
    auto& inner = *Main::instance->inner;
    ++ct_;
    if (ct_ < speed_) {
        setFade(inner, 1 - static_cast<double>(ct_) / speed_);
        return;
    }
    if (ct_ == speed_ && transition_) {
        auto fn = std::move(transition_);
        transition_ = nullptr;
        fn();
    }
    // The transition may have changed Main's state, so it is checked again.
    if (!Main::instance || !Main::instance->inner) return;
    setFade(*Main::instance->inner, static_cast<double>(ct_ - speed_) / speed_);
    if (ct_ >= 2 * speed_) Main::instance->inner->removeEventListener(kit::Event::ENTER_FRAME, this, &PlaceholderFade::enter_frame);
}
