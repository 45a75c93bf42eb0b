/*
 * Builds a track as one buffer: render() goes through the parts and then the drum lines, whose
 * writers turn bars and steps into start times and hand tones to the synth, which adds them to
 * out_. The writers share one step grid, so parts written apart still line up. The buffer is cut
 * or padded only after the last tone, because a loop needs the tails whole. Track and synth are
 * held by reference and must outlive the Composer.
 */
#include "Composer.h"

#include <algorithm>
#include <cmath>

#include "Effects.h"

namespace sound {

namespace {

// A small deterministic generator, so a recipe always gives the same music.
class Rng {
public:
    // The added constant keeps a seed of 0 from giving the state 0, which the shifts below would
    // never leave.
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x1234567) { next(); }
    uint64_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        return s_;
    }
    double unit() { return (next() >> 11) * (1.0 / 9007199254740992.0); }
    int pick(const std::vector<int>& values, const std::vector<double>& weights) {
        double total = 0;
        for (double w : weights) total += w;
        // The weights need not add up to 1. With weights 1 and 3, a draw of 0.5 gives r = 2, then
        // 1, then -2: the second value.
        double r = unit() * total;
        for (size_t i = 0; i < values.size(); ++i)
            if ((r -= weights[i]) < 0) return values[i];
        return values.back();
    }

private:
    uint64_t s_;
};

double hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Pattern character at a step (16 a bar, repeated every bar; the pattern may span bars).
char at(const std::string& pattern, int step) {
    return pattern.empty() ? '.' : pattern[size_t(step) % pattern.size()];
}

// Rounds down for a negative a too, where plain division rounds toward zero: -1 by 7 gives -1, and
// -8 gives -2. b must be positive.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

} // namespace

int Composer::stepSamples() const {
    return std::max(1, int(std::lround(synth_.rate() * 15.0 / t_.tempo)));
}

int Composer::chordAt(int bar) const {
    return t_.chords[size_t(bar / t_.chordBars) % t_.chords.size()];
}

int Composer::noteOf(int degree, int octave) const {
    // Degrees outside 0 to 6 move by whole octaves, so the scale needs seven entries. Degree -1
    // gives oct -1 and d 6, the seventh note an octave down.
    int oct = floorDiv(degree, 7);
    int d = degree - oct * 7;
    return t_.root + 12 * (octave - 4 + oct) + t_.scale[size_t(d)];
}

std::vector<int> Composer::triad(int bar) const {
    int c = chordAt(bar) - 1;
    return {c, c + 2, c + 4};
}

void Composer::play(Tone tone, double start, double dur, int midi, double gainScale) {
    tone.start = start;
    // The release is added to the written length, not taken out of it.
    tone.dur = dur + tone.release;
    tone.from = tone.to = hz(midi);
    tone.gain *= gainScale;
    synth_.add(out_, tone);
}

void Composer::melody(const Fields& f, int from, int to, unsigned partSeed) {
    Tone base = Effects::toneOf(f);
    int octave = int(f.num("octave", 5));
    double density = f.num("density", 0.5);
    std::string pattern = f.text("pattern", "");
    const int phraseSteps = 32;
    int degree = triad(from)[0];
    // Starts on an even bar even when from is odd, so phrases keep their place in the piece's A A
    // B A cycle.
    for (int bar = from - from % 2; bar < to; bar += 2) {
        int phrase = (bar / 2) % 4;
        char kind = "AABA"[phrase];
        // Made anew for each phrase from a seed that tells only A from B, so each A draws the same
        // rhythm and moves. The degree carries over, so its pitches may still differ.
        Rng rng(uint64_t(t_.seed) * 1000003 + partSeed * 7919 + (kind == 'A' ? 11 : 23));
        std::vector<int> onsets;
        for (int s = 0; s < phraseSteps; ++s) {
            bool on;
            if (!pattern.empty()) {
                char c = at(pattern, s);
                on = c == 'x' || c == 'X';
            } else {
                // Strong steps are likelier: at density 0.5 the chances are 0.9 on half bars, 0.7
                // on the other beats, 0.5 on eighths and 0.15 between.
                double p = s % 8 == 0 ? 0.9 : s % 4 == 0 ? density + 0.2 : s % 2 == 0 ? density : density * 0.3;
                on = s == 0 || rng.unit() < p;
            }
            if (on) onsets.push_back(s);
        }
        // The motif's contour: one move per onset, the same for every A.
        std::vector<int> moves;
        for (size_t i = 0; i < onsets.size(); ++i)
            moves.push_back(rng.pick({-3, -2, -1, 0, 1, 2, 3, 4}, {0.5, 1.5, 3, 0.6, 3, 1.5, 0.5, 0.3}));
        for (size_t i = 0; i < onsets.size(); ++i) {
            int s = onsets[i];
            int b = bar + s / 16;
            // Skipped only after the draws, so a part that starts or stops inside a phrase still
            // plays the same motif.
            if (b < from || b >= to) continue;
            degree += moves[i];
            if (s % 4 == 0) {  // strong steps land on the chord
                int best = degree, dist = 99;
                // Tries each chord tone over five octaves and keeps the nearest; on a tie the
                // first found stays. Over the chord 0, 2, 4, degree 5 goes to 4 and degree 3 to 2.
                for (int c : triad(b))
                    for (int o = -2; o <= 2; ++o)
                        if (std::abs(c + 7 * o - degree) < dist) dist = std::abs(c + 7 * o - degree), best = c + 7 * o;
                degree = best;
            }
            bool lastOfCycle = phrase == 3 && i + 1 == onsets.size();
            // The cycle closes on the chord root nearest the line: with root 0, degree 5 gives
            // floorDiv(8, 7) = 1 and so 7, while degree 3 gives 0.
            if (lastOfCycle) degree = triad(b)[0] + 7 * floorDiv(degree - triad(b)[0] + 3, 7);
            degree = std::clamp(degree, -2, 11);
            int next = i + 1 < onsets.size() ? onsets[i + 1] : phraseSteps;
            int len = std::min(next - s, 8);
            double start = barTime(bar) + s * step();
            play(base, start, len * step() * 0.92, noteOf(degree, octave), s % 4 == 0 ? 1.0 : 0.85);
        }
    }
}

void Composer::bass(const Fields& f, int from, int to) {
    Tone base = Effects::toneOf(f);
    int octave = int(f.num("octave", 2));
    std::string pattern = f.text("pattern", "x.......x.......");
    for (int bar = from; bar < to; ++bar) {
        int root = triad(bar)[0];
        for (int s = 0; s < 16; ++s) {
            char c = at(pattern, s);
            if (c == '.' || c == '-') continue;
            int len = 1;
            while (s + len < 16 && at(pattern, s + len) == '-') ++len;
            // Four degrees up is the chord's fifth, seven its octave.
            int degree = c == 'o' ? root + 4 : c == 'u' ? root + 7 : root;
            play(base, barTime(bar) + s * step(), len * step() * 0.9, noteOf(degree, octave), c == 'X' ? 1.25 : 1);
        }
    }
}

void Composer::chord(const Fields& f, int from, int to) {
    Tone base = Effects::toneOf(f);
    int octave = int(f.num("octave", 4));
    std::string pattern = f.text("pattern", "");
    double detune = f.num("detune", 0.004);
    auto voice = [&](double start, double dur, int bar, double scale) {
        for (int d : triad(bar)) {
            int midi = noteOf(d, octave);
            // Two slightly detuned copies, one to each side, give the chord its width.
            for (int side : {-1, 1}) {
                Tone v = base;
                v.pan = 0.5 * side;
                v.start = start;
                v.dur = dur + v.release;
                v.from = v.to = hz(midi) * (1 + side * detune);
                v.gain *= scale / 3;
                synth_.add(out_, v);
            }
        }
    };
    for (int bar = from; bar < to; ++bar) {
        if (pattern.empty()) {
            // With no pattern the chord is held. It is struck at a change of chord and every
            // chordBars from the part's start, and the length loop below stops at the same two
            // points, so each strike lasts until the next.
            if (bar == from || chordAt(bar) != chordAt(bar - 1) || (bar - from) % t_.chordBars == 0) {
                int len = 1;
                while (bar + len < to && chordAt(bar + len) == chordAt(bar) && (bar + len - from) % t_.chordBars) ++len;
                voice(barTime(bar), len * 16 * step(), bar, 1);
            }
            continue;
        }
        for (int s = 0; s < 16; ++s) {
            char c = at(pattern, s);
            if (c != 'x' && c != 'X') continue;
            int len = 1;
            while (s + len < 16 && at(pattern, s + len) == '-') ++len;
            voice(barTime(bar) + s * step(), len * step() * 0.9, bar, c == 'X' ? 1.25 : 1);
        }
    }
}

void Composer::arp(const Fields& f, int from, int to) {
    Tone base = Effects::toneOf(f);
    int octave = int(f.num("octave", 5));
    std::string pattern = f.text("pattern", "x.x.x.x.x.x.x.x.");
    // Runs on over the bar line: the figure has six tones and the default pattern eight hits a
    // bar, so the second bar starts at 8 % 6 = 2, the third tone.
    int k = 0;
    for (int bar = from; bar < to; ++bar) {
        std::vector<int> tones = triad(bar);
        // The triad 0, 2, 4 becomes 0, 2, 4, 7, 4, 2: up to the octave and back without repeating
        // the ends.
        tones.push_back(tones[0] + 7);
        tones.push_back(tones[2]);
        tones.push_back(tones[1]);
        for (int s = 0; s < 16; ++s) {
            char c = at(pattern, s);
            if (c != 'x' && c != 'X') continue;
            int len = 1;
            while (s + len < 16 && at(pattern, s + len) == '-') ++len;
            int degree = tones[size_t(k++) % tones.size()];
            play(base, barTime(bar) + s * step(), len * step() * 0.8, noteOf(degree, octave), c == 'X' ? 1.25 : 1);
        }
    }
}

void Composer::drums(const Fields& f, int from, int to) {
    double gain = f.num("gain", 0.5);
    std::string kick = f.text("kick", ""), snare = f.text("snare", ""), hat = f.text("hat", "");
    std::string tom = f.text("tom", "");
    for (int bar = from; bar < to; ++bar) {
        for (int s = 0; s < 16; ++s) {
            double start = barTime(bar) + s * step();
            auto hit = [&](const std::string& p) { char c = at(p, s); return c == 'x' ? 1.0 : c == 'X' ? 1.4 : 0.0; };
            if (double a = hit(kick)) {
                Tone k{Wave::Sine, start, 0.22, 140, 42, 0.002, 0.07, 0.02, gain * a, 0};
                synth_.add(out_, k);
            }
            if (double a = hit(snare)) {
                Tone body{Wave::Triangle, start, 0.12, 200, 150, 0.001, 0.04, 0.02, gain * 0.5 * a, 0};
                Tone rattle{Wave::Noise, start, 0.18, 22050, 22050, 0.001, 0.05, 0.03, gain * 0.55 * a, 0.1};
                rattle.lowpass = 7000;
                rattle.highpass = 900;
                // Seeding from the step gives the same noise at each render; the hat's 5000 sets
                // it apart from a snare on the same step.
                rattle.seed = unsigned(bar * 16 + s);
                synth_.add(out_, body);
                synth_.add(out_, rattle);
            }
            if (double a = hit(hat)) {
                Tone h{Wave::Noise, start, 0.06, 22050, 22050, 0.001, 0.015, 0.01, gain * 0.3 * a, 0.35};
                h.highpass = 6000;
                h.seed = unsigned(bar * 16 + s + 5000);
                synth_.add(out_, h);
            }
            if (double a = hit(tom)) {
                Tone tm{Wave::Sine, start, 0.25, 180, 90, 0.002, 0.09, 0.03, gain * 0.7 * a, -0.2};
                synth_.add(out_, tm);
            }
        }
    }
}

void Composer::ending(const Fields& f) {
    std::string style = f.words.empty() ? "" : f.words[0];
    int bar = t_.bars;
    double start = barTime(bar);
    double len = t_.endingBars * 16 * step();
    Tone base = Effects::toneOf(f);
    // Held for 0.4 of the ending with a release of at least 0.6 of it, the last note fills the
    // ending bars.
    base.release = std::max(base.release, len * 0.6);
    int tonic = 0;
    if (style == "chord") {
        for (int d : {0, 2, 4}) play(base, start, len * 0.4, noteOf(d, int(f.num("octave", 4))), 1.0 / 3);
    } else if (style == "bass") {
        play(base, start, len * 0.4, noteOf(tonic, int(f.num("octave", 2))));
    } else if (style == "melody") {
        play(base, start, len * 0.4, noteOf(tonic + 7, int(f.num("octave", 5)) - 1));
    }
}

std::vector<float> Composer::render() {
    const int total = t_.bars;
    unsigned partSeed = 1;
    for (const Fields& f : t_.parts) {
        std::string style = f.words.empty() ? "" : f.words[0];
        int from = std::clamp(int(f.num("from", 0)), 0, total);
        int to = std::clamp(int(f.num("to", total)), from, total);
        // Without a seed of its own a melody takes its place among all the parts, so putting a
        // part before it changes its tune.
        if (style == "melody") melody(f, from, to, unsigned(f.num("seed", partSeed)));
        else if (style == "bass") bass(f, from, to);
        else if (style == "chord") chord(f, from, to);
        else if (style == "arp") arp(f, from, to);
        else throw RecipeError(t_.id + ": unknown part " + style);
        if (!t_.loop) ending(f);
        ++partSeed;
    }
    for (const Fields& f : t_.drums) {
        int from = std::clamp(int(f.num("from", 0)), 0, total);
        int to = std::clamp(int(f.num("to", total)), from, total);
        drums(f, from, to);
    }
    if (!t_.loop && !t_.drums.empty()) {
        double start = barTime(total);
        Tone crash{Wave::Noise, start, 1.6, 22050, 22050, 0.002, 0.5, 0.3, 0.25, 0.2};
        crash.highpass = 3000;
        synth_.add(out_, crash);
        Tone kick{Wave::Sine, start, 0.3, 140, 42, 0.002, 0.08, 0.02, 0.5, 0};
        synth_.add(out_, kick);
    }
    size_t length = size_t(total) * 16 * size_t(stepSamples()) * 2;
    if (t_.loop) {
        // What rings past the end sounds again over the beginning: the loop has no seam.
        for (size_t i = length; i < out_.size(); ++i) out_[i % length] += out_[i];
        out_.resize(length, 0.f);
    } else {
        out_.resize(std::max(out_.size(), length), 0.f);
    }
    // Moved out, not copied, so out_ no longer holds the piece: render once for each Composer.
    return std::move(out_);
}

} // namespace sound
