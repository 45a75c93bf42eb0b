#pragma once
// The sound layer behind Sound and SoundChannel: it opens the audio device on first
// use (SDL2_mixer), hands out mixer channels as they are needed, and delivers the end
// of every channel on the main thread. The mixer reports ends from its own thread into
// a locked queue; a poll posted to the main-thread queue (re-posted while anything
// plays) turns them into events.
//
// Silent mode: with SDL_AUDIODRIVER=dummy, no device, or setSilent(true), nothing is
// opened and every channel ends by the clock after its sound's length. The clock is
// steady time by default; tests give their own to step it with the frames.
#include <functional>
#include <memory>

namespace kit {

class Sound;
class SoundChannel;

class SoundMixer {
public:
    using Clock = std::function<double()>;  // seconds

    // Whether sounds reach a device (opens it on the first call).
    static bool audible();
    // Whether the device is open now (never opens it).
    static bool deviceOpen();
    // Forces silent mode (or allows the device again); channels playing are stopped.
    static void setSilent(bool silent);
    // The clock of silent channels; an empty function restores steady time.
    static void setClock(Clock clock);
    static double now();

    // Delivers the channels that ended. Runs by itself from the main-thread queue.
    static void poll();
    static size_t playingChannels();
    // Stops every channel (no events) and closes the device.
    static void shutdown();

private:
    friend class Sound;
    friend class SoundChannel;
    static std::shared_ptr<SoundChannel> start(const std::shared_ptr<Sound>& sound, double startMs, int loops,
                                               double volume);
    static void stop(SoundChannel& channel);
    static void applyVolume(SoundChannel& channel);
    static bool startOnDevice(const std::shared_ptr<SoundChannel>& channel, Sound& sound, double startMs,
                              int loops, bool endless);
};

} // namespace kit
