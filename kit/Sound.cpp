/*
 * Measures an Ogg Vorbis sound when it is made and leaves decoding until the mixer asks for it.
 * The constructor runs vorbisfile over the bytes in memory, which gives the length and settles
 * whether the sound is valid. play() hands the sound to SoundMixer::start(), which takes chunk()
 * for an effect or stream() for music.
 */
#include "kit/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstring>
#include <vorbis/vorbisfile.h>

#include "kit/Files.h"
#include "kit/SoundChannel.h"
#include "kit/SoundMixer.h"

namespace kit {

namespace {

// vorbisfile reading from memory.
struct Memory {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

size_t memRead(void* out, size_t size, size_t count, void* src) {
    auto* m = static_cast<Memory*>(src);
    size_t want = size * count;
    // Cut to what is left, so a read at the end copies nothing and answers 0, which vorbisfile
    // takes as the end.
    size_t n = std::min(want, m->size - m->pos);
    std::memcpy(out, m->data + m->pos, n);
    m->pos += n;
    return size ? n / size : 0;
}

int memSeek(void* src, ogg_int64_t offset, int whence) {
    auto* m = static_cast<Memory*>(src);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(m->pos) : ogg_int64_t(m->size);
    ogg_int64_t to = base + offset;
    if (to < 0 || to > ogg_int64_t(m->size)) return -1;
    m->pos = size_t(to);
    return 0;
}

long memTell(void* src) { return long(static_cast<Memory*>(src)->pos); }

// The play time of an Ogg Vorbis stream in milliseconds, or -1 when it is not one.
double oggLengthMs(const std::vector<uint8_t>& ogg) {
    if (ogg.empty()) return -1;
    Memory m{ogg.data(), ogg.size(), 0};
    ov_callbacks cb{memRead, memSeek, nullptr, memTell};
    OggVorbis_File vf;
    if (ov_open_callbacks(&m, &vf, nullptr, 0, cb) != 0) return -1;
    double seconds = ov_time_total(&vf, -1);
    ov_clear(&vf);
    return seconds < 0 ? -1 : seconds * 1000;
}

} // namespace

std::shared_ptr<Sound> Sound::fromFile(const std::string& path, bool music) {
    std::vector<uint8_t> bytes;
    try {
        bytes = std::move(Files::readBytes(path).bytes());
    } catch (const FileError&) {
        // plays silently, for no time
    }
    return fromBytes(std::move(bytes), music);
}

std::shared_ptr<Sound> Sound::fromBytes(std::vector<uint8_t> ogg, bool music) {
    return std::shared_ptr<Sound>(new Sound(std::move(ogg), music));
}

Sound::Sound(std::vector<uint8_t> ogg, bool music) : ogg_(std::move(ogg)), music_(music) {
    double ms = oggLengthMs(ogg_);
    valid_ = ms >= 0;
    lengthMs_ = valid_ ? ms : 0;
}

Sound::~Sound() {
    // After the device has closed (at exit, say) the mixer must not be touched: the
    // samples go with the process.
    if (!SoundMixer::deviceOpen()) return;
    if (chunk_) Mix_FreeChunk(chunk_);
    if (stream_) Mix_FreeMusic(stream_);
}

std::shared_ptr<SoundChannel> Sound::play(double startTime, int loops, double volume) {
    // The channel keeps this shared pointer, so the samples outlive the playing even when the
    // caller drops the sound.
    return SoundMixer::start(shared_from_this(), startTime, loops, volume);
}

Mix_Chunk* Sound::chunk() {
    if (!decodeTried_ && valid_) {
        // Set before the attempt, so bytes that fail to decode are not tried again at each play.
        decodeTried_ = true;
        chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(ogg_.data(), int(ogg_.size())), 1);
    }
    return chunk_;
}

Mix_Music* Sound::stream() {
    if (!decodeTried_ && valid_) {
        decodeTried_ = true;
        // The RWops points into ogg_ without copying, and music is read through it while it plays,
        // so ogg_ must stay unchanged.
        stream_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(ogg_.data(), int(ogg_.size())), 1);
    }
    return stream_;
}

} // namespace kit
