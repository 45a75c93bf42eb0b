/*
 * Drives a sprite's alpha from a frame counter, by a listener on that sprite. A fade-in counts ct
 * up from 0 to len and a fade-out counts it down from 2 * len, both setting alpha to ct / len.
 * When asked to, a finished fade-in starts a separate fade-out object on the same sprite.
 */
#include "cutscenes/FadeInOut.h"

#include "kit/Event.h"
#include "kit/Sprite.h"
#include "shell/Main.h"

namespace cutscenes {

namespace {
constexpr int HOLD_END = FadeInOut::len;           // the fade-out's counter when the hold ends
constexpr int CLOSE_WINDOWS = FadeInOut::len / 2;  // ... and when the windows close
} // namespace

std::shared_ptr<FadeInOut> FadeInOut::start(const std::shared_ptr<kit::Sprite>& target, bool fading_in,
                                            bool fade_out) {
    std::shared_ptr<FadeInOut> fade(new FadeInOut());
    fade->target = target;
    fade->fade_out = fade_out;
    if (fading_in) {
        target->alpha = 0;
        fade->ct = 0;
        target->addEventListener(kit::Event::ENTER_FRAME, fade, &FadeInOut::fadeIn);
    } else {
        target->alpha = 1;
        // Counting down from 96 keeps ct / len at 1 or more for 48 frames, which is the hold; the
        // first value below 1 comes at ct = 47.
        fade->ct = 2 * len;
        target->addEventListener(kit::Event::ENTER_FRAME, fade, &FadeInOut::fadeOut);
    }
    return fade;
}

void FadeInOut::stop(kit::Sprite& t, void (FadeInOut::*fn)(kit::Event&)) {
    t.removeEventListener(kit::Event::ENTER_FRAME, shared_from_this(), fn);
}

void FadeInOut::fadeIn(kit::Event&) {
    auto t = target.lock();
    if (!t) return;
    ++ct;
    t->alpha = static_cast<double>(ct) / len;
    if (ct != len) return;
    // The listener holds this fade: keep it to the end of the step.
    auto keep = shared_from_this();
    // This listener comes off before start adds the fade-out's, so the two never both write alpha.
    stop(*t, &FadeInOut::fadeIn);
    if (!fade_out) return;
    start(t, false);
    Main::hideFirst();
}

void FadeInOut::fadeOut(kit::Event&) {
    auto t = target.lock();
    if (!t) return;
    --ct;
    t->alpha = static_cast<double>(ct) / len;
    if (ct == HOLD_END) Main::playBGM(MUSIC);
    if (ct == CLOSE_WINDOWS) Main::closeAll();
    if (ct == 0) {
        auto keep = shared_from_this();
        t->visible = false;
        stop(*t, &FadeInOut::fadeOut);
    }
}

} // namespace cutscenes
