/*
 * Hands stopping and volume changes to SoundMixer, which acts on wherever the channel plays.
 */
#include "kit/SoundChannel.h"

#include <algorithm>

#include "kit/SoundMixer.h"

namespace kit {

void SoundChannel::stop() { SoundMixer::stop(*this); }

void SoundChannel::setVolume(double v) {
    volume_ = v > 0 ? std::min(v, 1.0) : 0.0;  // NaN too
    SoundMixer::applyVolume(*this);
}

} // namespace kit
