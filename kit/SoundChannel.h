#pragma once
// One playing sound. Its volume may change at any moment; stop() ends it without an
// event; otherwise Event::SOUND_COMPLETE comes on the main thread after its last loop.
#include <memory>

#include "kit/EventDispatcher.h"

struct Mix_Chunk;

namespace kit {

class Sound;

class SoundChannel : public EventDispatcher {
public:
    void stop();
    double volume() const { return volume_; }
    void setVolume(double v);
    bool playing() const { return playing_; }
    const std::shared_ptr<Sound>& sound() const { return sound_; }

private:
    friend class SoundMixer;
    std::shared_ptr<Sound> sound_;
    double volume_ = 1;
    bool playing_ = false;
    // Where it plays: a mixer slot, the music stream, or nowhere (silent, ending at endTime_).
    int slot_ = -1;
    bool stream_ = false;
    uint64_t streamSerial_ = 0;
    double endTime_ = 0;
    Mix_Chunk* offsetChunk_ = nullptr;  // the tail of an effect started past its beginning
};

} // namespace kit
