#pragma once
// Renders tones into an interleaved stereo buffer (added to what is there).
#include <vector>

#include "Tone.h"

namespace sound {

class Synth {
public:
    explicit Synth(int sampleRate) : rate_(sampleRate) {}
    int rate() const { return rate_; }
    // Grows the buffer as needed.
    void add(std::vector<float>& stereo, const Tone& tone) const;
    // Scales the buffer so its loudest sample reaches `peak` (nothing when silent).
    static void normalize(std::vector<float>& stereo, float peak);

private:
    int rate_;
};

} // namespace sound
