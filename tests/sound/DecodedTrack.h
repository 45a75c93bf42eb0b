#pragma once
// A piece of music decoded from its Ogg Vorbis file into one sample array per channel, so
// tests can look at the waveform the player hears, codec and all.
#include <string>
#include <vector>
#include <vorbis/vorbisfile.h>

namespace sound_test {

class DecodedTrack {
public:
    // An empty track (no channels) when the file is missing or not Ogg Vorbis.
    explicit DecodedTrack(const std::string& path) {
        OggVorbis_File vf;
        if (ov_fopen(path.c_str(), &vf) != 0) return;
        const vorbis_info* info = ov_info(&vf, -1);
        rate_ = int(info->rate);
        channels_.resize(size_t(info->channels));
        float** pcm = nullptr;
        int section = 0;
        for (long n; (n = ov_read_float(&vf, &pcm, 4096, &section)) > 0;)
            for (size_t c = 0; c < channels_.size(); ++c) channels_[c].insert(channels_[c].end(), pcm[c], pcm[c] + n);
        ov_clear(&vf);
    }

    int rate() const { return rate_; }
    size_t frames() const { return channels_.empty() ? 0 : channels_[0].size(); }
    const std::vector<std::vector<float>>& channels() const { return channels_; }

private:
    int rate_ = 0;
    std::vector<std::vector<float>> channels_;
};

} // namespace sound_test
