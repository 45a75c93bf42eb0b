/*
 * Mixes tones into a shared stereo buffer, sample by sample: pitch, waveform, filters, envelope,
 * then the two channel gains. Phase, filter and noise state live inside one add call, so tones do
 * not affect each other and the same tone always renders alike. Levels may pass 1 while tones add
 * up; normalize is meant to run once after the last one.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sound {

namespace {

constexpr double kTau = 6.283185307179586;

// Softens the jump of a square or saw wave at phase 0 (polyBLEP).
double blep(double t, double dt) {
    // With t the phase and dt its advance per sample, the correction is non-zero only within one
    // sample of the jump: it climbs to 1 just before the wrap and from -1 back to 0 after it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// The state y carries over between samples, so each filter needs its own instance. With a left at
// 0 the output stays 0, which is why run is called only when a cutoff was set.
struct OnePole {
    double a = 0, y = 0;
    void setLowpass(double cutoff, int rate) { a = 1 - std::exp(-kTau * cutoff / rate); }
    double run(double x) { return y += a * (x - y); }
};

} // namespace

Wave waveFromName(const std::string& name) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "triangle") return Wave::Triangle;
    if (name == "noise") return Wave::Noise;
    throw std::runtime_error("unknown wave " + name);
}

void Synth::add(std::vector<float>& stereo, const Tone& t) const {
    if (t.dur <= 0 || t.gain <= 0) return;
    const size_t first = size_t(std::lround(std::max(0.0, t.start) * rate_));  // the nearest sample
    const size_t count = size_t(t.dur * rate_);
    if (stereo.size() < 2 * (first + count)) stereo.resize(2 * (first + count), 0.f);
    // Equal-power panning: the squares of left and right add up to gain squared, and the centre
    // gives each side about 0.71 of it. A pan outside -1 to 1 would put a negative number under a
    // root.
    const double left = t.gain * std::sqrt(0.5 * (1 - t.pan));
    const double right = t.gain * std::sqrt(0.5 * (1 + t.pan));
    const double ratio = t.to > 0 && t.from > 0 ? t.to / t.from : 1;
    OnePole lp, hp;
    if (t.lowpass > 0) lp.setLowpass(t.lowpass, rate_);
    if (t.highpass > 0) hp.setLowpass(t.highpass, rate_);
    // Adding 1 keeps seed 0 from producing a zero state, which the xorshift steps below could
    // never leave.
    uint32_t noise = t.seed * 2654435761u + 1;
    double phase = 0, held = 0;
    for (size_t i = 0; i < count; ++i) {
        double s = double(i) / rate_;
        // The glide is even in musical intervals, not in Hz: from 220 to 880 the ratio is 4, and
        // halfway the pitch is 440.
        double f = ratio == 1 ? t.from : t.from * std::pow(ratio, s / t.dur);
        if (t.vibDepth > 0) f *= 1 + t.vibDepth * std::sin(kTau * t.vibRate * s);
        double dt = std::min(0.5, f / rate_);
        double v = 0;
        switch (t.wave) {
        case Wave::Sine: v = std::sin(kTau * phase); break;
        case Wave::Square:
            // The second correction belongs to the falling edge; the shift by 1 - duty moves that
            // edge to phase 0, where blep expects it.
            v = (phase < t.duty ? 1 : -1) + blep(phase, dt) - blep(std::fmod(phase + 1 - t.duty, 1.0), dt);
            break;
        case Wave::Saw: v = 2 * phase - 1 - blep(phase, dt); break;
        case Wave::Triangle: v = 4 * std::fabs(phase - 0.5) - 1; break;
        case Wave::Noise: v = held; break;
        }
        phase += dt;
        if (phase >= 1) {
            phase -= 1;
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            // The top 24 bits, scaled to the range from -1 up to just below 1.
            held = (noise >> 8) / double(1 << 23) - 1;
        }
        if (t.wave == Wave::Noise && f * 2 >= rate_) {  // full-band noise: a new value every sample
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            held = (noise >> 8) / double(1 << 23) - 1;
        }
        if (t.lowpass > 0) v = lp.run(v);
        // Subtracting the low-passed signal leaves the highs.
        if (t.highpass > 0) v -= hp.run(v);
        double env = t.attack > 0 ? std::min(1.0, s / t.attack) : 1;
        if (t.decay > 0) env *= std::exp(-std::max(0.0, s - t.attack) / t.decay);
        double remaining = t.dur - s;
        if (t.release > 0 && remaining < t.release) env *= remaining / t.release;
        stereo[2 * (first + i)] += float(v * env * left);
        stereo[2 * (first + i) + 1] += float(v * env * right);
    }
}

void Synth::normalize(std::vector<float>& stereo, float peak) {
    float top = 0;
    for (float v : stereo) top = std::max(top, std::fabs(v));
    // A silent buffer would otherwise divide by zero.
    if (top <= 0) return;
    float k = peak / top;
    for (float& v : stereo) v *= k;
}

} // namespace sound
