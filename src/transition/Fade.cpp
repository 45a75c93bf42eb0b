/*
 * Drives the fade from a count of frames: start sets the count and hooks enter_frame to the
 * target, and enter_frame turns the count into a brightness, falling over the first speed frames
 * and rising over the next. The target is held weakly, so a fade does not keep it alive.
 */
#include "transition/Fade.h"

#include <algorithm>

#include "kit/DisplayObject.h"
#include "kit/Event.h"
#include "kit/Sprite.h"
#include "shell/Main.h"

namespace transition {

std::shared_ptr<Fade> Fade::start(std::function<void()> fn, int speedIn,
                                  std::shared_ptr<kit::DisplayObject> targetIn) {
    if (!targetIn && Main::instance) targetIn = Main::instance->inner;
    auto fade = std::make_shared<Fade>();
    fade->speed = std::max(1, speedIn);
    fade->transition = std::move(fn);
    // Without a function the count starts at the midpoint, which skips both the darkening and the
    // call.
    fade->ct = fade->transition ? 0 : fade->speed;
    fade->target = targetIn;
    if (!targetIn) {
        // Nothing to fade: the change happens at once.
        fade->done = true;
        if (fade->transition) fade->transition();
        return fade;
    }
    if (!fade->transition) setFade(*targetIn, 0);
    targetIn->addEventListener(kit::Event::ENTER_FRAME, fade, &Fade::enter_frame);
    return fade;
}

void Fade::setFade(kit::DisplayObject& object, double level) {
    kit::ColorTransform ct;
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = level;
    object.colorTransform = ct;
}

void Fade::enter_frame(kit::Event&) {
    auto t = target.lock();
    if (!t || done) return;
    ++ct;
    // At speed 12, frame 3 shows 0.75, frame 12 black, frame 15 0.25 and frame 24 full brightness.
    if (ct < speed) {
        setFade(*t, 1 - static_cast<double>(ct) / speed);
        return;
    }
    if (ct == speed && transition) transition();
    setFade(*t, static_cast<double>(ct - speed) / speed);
    if (ct >= 2 * speed) {
        done = true;
        // Removing the listener may release the last reference to this fade: keep it to the end.
        auto keep = shared_from_this();
        t->removeEventListener(kit::Event::ENTER_FRAME, keep, &Fade::enter_frame);
    }
}

} // namespace transition
