#pragma once
// A sound read from an Ogg Vorbis file: a short effect, decoded once and kept, or a
// piece of music, streamed from the file's bytes (the play-as-music flag). play()
// starts a new channel each time, so any number of effects can sound at once; only
// one piece of music plays at a time, and starting another ends the first.
//
// A sound that cannot be decoded, or one played without an audio device, plays
// silently: its channel still ends, and reports its end, after the sound's length.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace kit {

class SoundChannel;

class Sound : public std::enable_shared_from_this<Sound> {
public:
    // Loops at or above this count play for ever.
    static constexpr int ENDLESS_LOOPS = 0x3FFFFFFF;

    // A missing or unreadable file gives a silent sound of length 0.
    static std::shared_ptr<Sound> fromFile(const std::string& path, bool music = false);
    static std::shared_ptr<Sound> fromBytes(std::vector<uint8_t> ogg, bool music = false);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Plays from startTime (milliseconds), then `loops` times more, at a volume in
    // [0, 1]. Never fails: without a device the channel is silent.
    std::shared_ptr<SoundChannel> play(double startTime = 0, int loops = 0, double volume = 1);

    // Milliseconds; 0 for a sound that could not be read.
    double length() const { return lengthMs_; }
    bool isMusic() const { return music_; }
    // Whether the file decoded as Ogg Vorbis.
    bool valid() const { return valid_; }

private:
    Sound(std::vector<uint8_t> ogg, bool music);
    friend class SoundMixer;
    Mix_Chunk* chunk();   // decoded on first play with a device
    Mix_Music* stream();  // opened on first play with a device

    std::vector<uint8_t> ogg_;
    bool music_;
    bool valid_ = false;
    double lengthMs_ = 0;
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* stream_ = nullptr;
    bool decodeTried_ = false;
};

} // namespace kit
