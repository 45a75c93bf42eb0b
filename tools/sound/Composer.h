#pragma once
// Turns a track's recipe into sound: writes its parts' notes over the chord
// progression (melodies from a seeded motif that repeats as A A B A across two-bar
// phrases, bass lines, sustained chords, arpeggios and drums), renders them, and for a
// looping piece folds the tails past the end back onto its start so the loop is seamless.
#include <cstdint>
#include <string>
#include <vector>

#include "Synth.h"
#include "Track.h"

namespace sound {

class Composer {
public:
    Composer(const Track& track, const Synth& synth) : t_(track), synth_(synth) {}
    std::vector<float> render();

private:
    // A step (a sixteenth) is a whole number of samples, so every bar is too and a looping
    // piece is exactly its bars long; the tempo moves by less than half a sample a step.
    int stepSamples() const;
    double step() const { return double(stepSamples()) / synth_.rate(); }
    double barTime(int bar) const { return bar * 16 * step(); }
    int chordAt(int bar) const;
    // The MIDI note of a 0-based scale degree (any integer) in an octave (4 = the key's).
    int noteOf(int degree, int octave) const;
    std::vector<int> triad(int bar) const;  // 0-based degrees
    void play(Tone tone, double start, double dur, int midi, double gainScale = 1);

    void melody(const Fields& f, int from, int to, unsigned partSeed);
    void bass(const Fields& f, int from, int to);
    void chord(const Fields& f, int from, int to);
    void arp(const Fields& f, int from, int to);
    void drums(const Fields& f, int from, int to);
    void ending(const Fields& f);

    const Track& t_;
    const Synth& synth_;
    std::vector<float> out_;
};

} // namespace sound
