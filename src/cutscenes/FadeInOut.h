#pragma once
// Fades one sprite in or out over 48 frames a phase. A fade-out holds the sprite opaque
// for its first 48 frames, switches the music to "Cutscene5" at the end of the hold,
// closes every window half-way through the fading and finally hides the sprite. A
// fade-in that is to be followed by the fade-out hands over to a new fade-out when it
// is complete and hides the bottom window. It lives by the frame listener on its target
// (which it does not own) and cannot be stopped early.
#include <memory>

#include "kit/ListenerOwner.h"

namespace kit {
class Event;
class Sprite;
} // namespace kit

namespace cutscenes {

class FadeInOut : public kit::ListenerOwner, public std::enable_shared_from_this<FadeInOut> {
public:
    static constexpr int len = 48;
    static constexpr const char* MUSIC = "Cutscene5";

    // Starts at once: a fade-in from alpha 0, or a fade-out (hold first) from alpha 1.
    // The target's visibility is not changed.
    static std::shared_ptr<FadeInOut> start(const std::shared_ptr<kit::Sprite>& target, bool fading_in,
                                            bool fade_out = true);

    int ct = 0;
    std::weak_ptr<kit::Sprite> target;
    bool fade_out = true;

    void fadeIn(kit::Event& e);
    void fadeOut(kit::Event& e);

private:
    FadeInOut() = default;
    void stop(kit::Sprite& t, void (FadeInOut::*fn)(kit::Event&));
};

} // namespace cutscenes
