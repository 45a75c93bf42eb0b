/*
 * Fades music by counting frames. start hangs a new fade on the stage's frame event, enter_frame
 * counts ct down to 0 and switches the music, and enter_frame2 counts the same ct back up. With no
 * stage the switch happens at once.
 */
#include "shell/FadeMusic.h"

#include "kit/Event.h"
#include "kit/SoundChannel.h"
#include "kit/Stage.h"
#include "shell/Main.h"

void FadeMusic::start(std::shared_ptr<kit::SoundChannel> channel, double vol, bool fadeIn) {
    auto fade = std::make_shared<FadeMusic>();
    fade->self_ = fade;
    fade->channel = std::move(channel);
    fade->vol = vol;
    fade->fadeIn = fadeIn;
    if (auto* stage = Main::gameStage())
        stage->addEventListener(kit::Event::ENTER_FRAME, fade, &FadeMusic::enter_frame);
    else
        Main::playCur();  // no frames to fade over: switch at once
}

void FadeMusic::enter_frame(kit::Event&) {
    // Removing the listener below may drop the last owner, so this keeps the fade alive until the
    // call returns.
    auto keep = self_.lock();
    --ct;
    if (ct != 0) {
        // ct runs from 19 to 1 here, so the volume steps from 19/20 of the maximum to 1/20.
        if (channel) channel->setVolume(ct * Main::maxBGMVol(vol) / FRAMES);
        return;
    }
    channel = Main::playCur();
    auto* stage = Main::gameStage();
    if (stage) stage->removeEventListener(kit::Event::ENTER_FRAME, this, &FadeMusic::enter_frame);
    if (channel && fadeIn && stage) {
        channel->setVolume(0);
        stage->addEventListener(kit::Event::ENTER_FRAME, keep, &FadeMusic::enter_frame2);
    }
}

void FadeMusic::enter_frame2(kit::Event&) {
    auto keep = self_.lock();
    ++ct;
    if (channel) channel->setVolume(ct * Main::maxBGMVol() / FRAMES);
    if (ct >= FRAMES) {
        if (auto* stage = Main::gameStage()) stage->removeEventListener(kit::Event::ENTER_FRAME, this, &FadeMusic::enter_frame2);
    }
}
