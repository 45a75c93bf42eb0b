#pragma once
// A music fade driven by the stage's frames: lowers a channel over 20 frames, then
// starts the current music (Main::playCur) and, for a cross-fade, raises it over
// another 20 frames. It lives by its frame listener alone.
#include <memory>

#include "kit/ListenerOwner.h"

namespace kit {
class Event;
class SoundChannel;
}

class FadeMusic : public kit::ListenerOwner {
public:
    static constexpr int FRAMES = 20;
    // vol is the factor used for the fade-out; negative stands for Main::bgm_vol.
    static void start(std::shared_ptr<kit::SoundChannel> channel, double vol, bool fadeIn);

private:
    void enter_frame(kit::Event& e);
    void enter_frame2(kit::Event& e);
    std::weak_ptr<FadeMusic> self_;
    std::shared_ptr<kit::SoundChannel> channel;
    double vol = -1;
    int ct = FRAMES;
    bool fadeIn = false;
};
