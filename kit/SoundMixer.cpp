/*
 * Plays channels on the SDL_mixer device, or keeps them on a silent list that ends by the clock,
 * so that both kinds finish with the same event. The mixer's callbacks just note under the lock
 * what ended; poll() collects the notes, frees the slots and dispatches SOUND_COMPLETE. start()
 * and stop() post a poll, which posts itself again while anything is counted as playing. The
 * device is opened by the first start() and closed by shutdown(), after which a later start()
 * opens it anew.
 */
#include "kit/SoundMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include "kit/MainThread.h"
#include "kit/Sound.h"
#include "kit/SoundChannel.h"

namespace kit {

namespace {

enum class Mode { Unopened, Open, Silent };

// A channel sits in one of slots, silent or music at a time, and the shared pointer there keeps it
// alive when the caller has dropped it.
struct State {
    Mode mode = Mode::Unopened;
    bool forcedSilent = false;
    SoundMixer::Clock clock;
    std::vector<std::shared_ptr<SoundChannel>> slots;   // by mixer channel
    std::vector<std::shared_ptr<SoundChannel>> silent;  // ending by the clock
    std::shared_ptr<SoundChannel> music;                // on the music stream
    uint64_t musicSerial = 0;
    // Filled by the mixer's thread.
    std::mutex lock;
    std::vector<int> endedSlots;
    std::vector<uint64_t> endedStreams;
    std::atomic<uint64_t> playingSerial{0};
};

State& state() {
    static State s;
    return s;
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Also runs inside Mix_HaltChannel, on the caller's thread, so the lock must not be held while
// halting. It makes no mixer call, which SDL_mixer forbids in a callback.
void onChannelEnded(int slot) {
    State& s = state();
    std::lock_guard g(s.lock);
    s.endedSlots.push_back(slot);
}

void onStreamEnded() {
    State& s = state();
    std::lock_guard g(s.lock);
    // Noting the serial lets poll() tell a late end of an earlier piece from the end of the
    // present one.
    s.endedStreams.push_back(s.playingSerial.load());
}

// Scales to SDL_mixer's 0 to 128: 0.5 gives 64, and 0.3 (38.4) rounds to 38.
int mixVolume(double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME)); }

bool silentByEnvironment() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0);
}

void open() {
    State& s = state();
    // Set first, so every early return below leaves the mixer silent and audible() does not try
    // the device again until a shutdown().
    s.mode = Mode::Silent;
    if (s.forcedSilent || silentByEnvironment()) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_ChannelFinished(&onChannelEnded);
    Mix_HookMusicFinished(&onStreamEnded);
    s.slots.assign(size_t(Mix_AllocateChannels(16)), nullptr);
    s.mode = Mode::Open;
}

// A slot is free once poll() has emptied it, not as soon as its sound ends: a new sound put there
// earlier would be taken for the one whose end is still queued. With all 16 taken it asks for 32;
// -1 makes the sound play silently.
int freeSlot() {
    State& s = state();
    for (size_t i = 0; i < s.slots.size(); ++i)
        if (!s.slots[i]) return int(i);
    size_t grown = std::max<size_t>(16, s.slots.size() * 2);
    s.slots.resize(size_t(Mix_AllocateChannels(int(grown))), nullptr);
    for (size_t i = 0; i < s.slots.size(); ++i)
        if (!s.slots[i]) return int(i);
    return -1;
}

void postPoll() {
    MainThread::postOnce(&state(), [] {
        SoundMixer::poll();
        // Counted after poll(), so a sound started by a listener keeps the polling going.
        if (SoundMixer::playingChannels() > 0) postPoll();
    });
}

// A chunk holding the part of `whole` from `ms` on (sharing its samples), or null.
Mix_Chunk* tailOf(Mix_Chunk* whole, double ms) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels)) return nullptr;
    size_t frame = size_t(SDL_AUDIO_BITSIZE(format) / 8) * size_t(channels);
    // Cut to whole frames before multiplying, so the tail never begins inside a sample. At 44100
    // Hz in 16-bit stereo a frame is 4 bytes, and 500 ms gives 22050 frames, or 88200 bytes.
    size_t offset = size_t(ms / 1000 * freq) * frame;
    if (offset >= whole->alen) return nullptr;
    return Mix_QuickLoad_RAW(whole->abuf + offset, Uint32(whole->alen - offset));
}

} // namespace

// Puts the channel on the device: the music stream or a mixer channel of its own.
bool SoundMixer::startOnDevice(const std::shared_ptr<SoundChannel>& ch, Sound& sound, double startMs, int loops,
                               bool endless) {
    State& s = state();
    if (sound.isMusic()) {
        Mix_Music* m = sound.stream();
        if (!m) return false;
        // Must come before the new serial is set: halting runs onStreamEnded, which would
        // otherwise note the new piece as ended.
        if (s.music) SoundMixer::stop(*s.music);  // one piece at a time
        uint64_t serial = ++s.musicSerial;
        s.playingSerial = serial;
        Mix_VolumeMusic(mixVolume(ch->volume()));
        // Mix_PlayMusic counts plays and Mix_PlayChannel counts repeats after the first: loops of
        // 2 is 3 here and stays 2 below.
        if (Mix_PlayMusic(m, endless ? -1 : loops + 1) != 0) return false;
        if (startMs > 0) Mix_SetMusicPosition(startMs / 1000);
        ch->stream_ = true;
        ch->streamSerial_ = serial;
        s.music = ch;
        return true;
    }
    Mix_Chunk* c = sound.chunk();
    if (!c) return false;
    int slot = freeSlot();
    if (slot < 0) return false;
    Mix_Chunk* tail = nullptr;
    if (startMs > 0) {
        tail = tailOf(c, startMs);
        if (!tail) return false;  // started past the end
    }
    // A mixer channel keeps the volume of its last sound, so it is set for each new one, before
    // the first sample.
    Mix_Volume(slot, mixVolume(ch->volume()));
    if (Mix_PlayChannel(slot, tail ? tail : c, endless ? -1 : loops) < 0) {
        if (tail) Mix_FreeChunk(tail);
        return false;
    }
    ch->slot_ = slot;
    ch->offsetChunk_ = tail;
    // A very short effect may have ended by now; its note waits in the queue until poll() finds
    // the channel here.
    s.slots[size_t(slot)] = ch;
    return true;
}

bool SoundMixer::audible() {
    if (state().mode == Mode::Unopened) open();
    return state().mode == Mode::Open;
}

bool SoundMixer::deviceOpen() { return state().mode == Mode::Open; }

void SoundMixer::setSilent(bool silent) {
    // Back to unopened, so that the next start() runs open() again and meets the new flag.
    shutdown();
    state().forcedSilent = silent;
}

void SoundMixer::setClock(Clock clock) { state().clock = std::move(clock); }

// In seconds, unlike the milliseconds of sounds; an empty clock falls back to the steady one.
double SoundMixer::now() {
    const Clock& c = state().clock;
    if (c) return c();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::shared_ptr<SoundChannel> SoundMixer::start(const std::shared_ptr<Sound>& sound, double startMs, int loops,
                                                double volume) {
    State& s = state();
    auto ch = std::make_shared<SoundChannel>();
    ch->sound_ = sound;
    ch->volume_ = volume > 0 ? std::min(volume, 1.0) : 0.0;
    ch->playing_ = true;
    startMs = startMs > 0 ? startMs : 0;
    loops = std::max(loops, 0);
    bool endless = loops >= Sound::ENDLESS_LOOPS;
    bool placed = audible() && sound->valid() && startOnDevice(ch, *sound, startMs, loops, endless);
    if (!placed) {
        // A sound of 2000 ms with loops 1, started at 500, ends after 3500 ms. An endless one gets
        // infinity and stays until stopped, and an invalid one of length 0 is due at the next
        // poll.
        double total = endless ? kInfinity : std::max(0.0, sound->length() * (double(loops) + 1) - startMs);
        ch->endTime_ = now() + total / 1000;
        s.silent.push_back(ch);
    }
    postPoll();
    return ch;
}

void SoundMixer::stop(SoundChannel& ch) {
    State& s = state();
    if (!ch.playing_) return;
    // Cleared before halting, so that poll() frees the slot without dispatching an event.
    ch.playing_ = false;
    if (ch.slot_ >= 0) {
        Mix_HaltChannel(ch.slot_);  // its end comes through the queue and frees the slot
    } else if (ch.stream_) {
        if (s.music.get() == &ch) {
            Mix_HaltMusic();
            s.music.reset();
        }
    } else {
        std::erase_if(s.silent, [&](const auto& p) { return p.get() == &ch; });
    }
    postPoll();
}

void SoundMixer::applyVolume(SoundChannel& ch) {
    // An ended channel keeps its slot_ number, and that slot may by now carry another sound.
    if (!ch.playing_) return;
    if (ch.slot_ >= 0) Mix_Volume(ch.slot_, mixVolume(ch.volume_));
    else if (ch.stream_ && state().music.get() == &ch) Mix_VolumeMusic(mixVolume(ch.volume_));
}

void SoundMixer::poll() {
    State& s = state();
    std::vector<int> slots;
    std::vector<uint64_t> streams;
    {
        // Swapped out so that the lock is free again before listeners run: one that stops a
        // channel gets back into onChannelEnded, which takes it.
        std::lock_guard g(s.lock);
        slots.swap(s.endedSlots);
        streams.swap(s.endedStreams);
    }
    std::vector<std::shared_ptr<SoundChannel>> ended;
    for (int slot : slots) {
        if (slot < 0 || size_t(slot) >= s.slots.size() || !s.slots[size_t(slot)]) continue;
        std::shared_ptr<SoundChannel> ch = std::move(s.slots[size_t(slot)]);
        if (ch->offsetChunk_) {
            // The tail has its own header but borrows the sound's samples; it goes only now that
            // its slot has ended.
            Mix_FreeChunk(ch->offsetChunk_);
            ch->offsetChunk_ = nullptr;
        }
        if (ch->playing_) ended.push_back(ch);
    }
    for (uint64_t serial : streams) {
        if (s.music && s.music->streamSerial_ == serial) {
            if (s.music->playing_) ended.push_back(s.music);
            s.music.reset();
        }
    }
    double t = now();
    std::vector<std::shared_ptr<SoundChannel>> due;
    std::erase_if(s.silent, [&](const std::shared_ptr<SoundChannel>& ch) {
        if (ch->endTime_ > t) return false;
        due.push_back(ch);
        return true;
    });
    // The silent list is in order of starting; listeners hear of ends in order of time, so 9.5
    // comes before 9.8.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a->endTime_ < b->endTime_; });
    ended.insert(ended.end(), due.begin(), due.end());
    // All are marked before the first event, so a listener that stops another ended channel does
    // nothing to a slot already given away.
    for (auto& ch : ended) ch->playing_ = false;
    for (auto& ch : ended) {
        Event e(Event::SOUND_COMPLETE);
        ch->dispatchEvent(e);
    }
}

// Counts stopped channels whose slots still wait to be freed, which keeps the polling alive until
// they are.
size_t SoundMixer::playingChannels() {
    State& s = state();
    size_t n = s.silent.size() + (s.music ? 1 : 0);
    for (const auto& ch : s.slots)
        if (ch) ++n;
    return n;
}

void SoundMixer::shutdown() {
    State& s = state();
    // Channels cut off here are marked as ended and get no SOUND_COMPLETE.
    for (auto& ch : s.silent) ch->playing_ = false;
    s.silent.clear();
    if (s.mode == Mode::Open) {
        for (auto& ch : s.slots)
            if (ch) ch->playing_ = false;
        if (s.music) s.music->playing_ = false;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_ChannelFinished(nullptr);
        Mix_HookMusicFinished(nullptr);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    for (auto& ch : s.slots)
        if (ch && ch->offsetChunk_) {
            Mix_FreeChunk(ch->offsetChunk_);
            ch->offsetChunk_ = nullptr;
        }
    s.slots.clear();
    s.music.reset();
    {
        // The halts above have queued ends of their own; left there, they would free slots of the
        // next device.
        std::lock_guard g(s.lock);
        s.endedSlots.clear();
        s.endedStreams.clear();
    }
    s.mode = Mode::Unopened;  // a poll still queued finds nothing to do
}

} // namespace kit
