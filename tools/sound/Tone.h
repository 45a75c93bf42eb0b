#pragma once
// One synthesized note or noise burst: a waveform whose pitch glides from `from` to
// `to` Hz over its duration, shaped by attack, optional exponential decay and release,
// filtered, vibrated and placed in the stereo field.
#include <string>

namespace sound {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct Tone {
    Wave wave = Wave::Sine;
    double start = 0;       // seconds
    double dur = 0.1;       // seconds, release included
    double from = 440, to = 440;
    double attack = 0.005;
    double decay = 0;       // time constant of an exponential fall; 0 holds the level
    double release = 0.02;
    double gain = 0.5;
    double pan = 0;         // -1 left .. 1 right
    double duty = 0.5;      // square only
    double vibRate = 0, vibDepth = 0;  // Hz, fraction of the pitch
    double lowpass = 0, highpass = 0;  // Hz; 0 is off
    unsigned seed = 1;      // noise
};

Wave waveFromName(const std::string& name);

} // namespace sound
