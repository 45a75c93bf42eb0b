#pragma once
// One piece of music as its recipe gives it (assets/sound/tracks.txt):
//     track <id> <volume %> <loop|once>
//       tempo <beats a minute>     key <note> <mode>     bars <n>
//       chords <degree> ...        chordbars <bars each chord lasts>
//       ending <bars of the closing chord, for once-only pieces>
//       part <melody|bass|chord|arp> <settings of Tone> octave= pattern= density= seed= from= to=
//       drums kick=<pattern> snare=<pattern> hat=<pattern> gain= from= to=
// Patterns have 16 steps a bar and repeat every bar: x a note (X louder), - holds the
// one before, . rest; bass also takes o (the fifth) and u (the octave above).
#include <string>
#include <vector>

#include "Fields.h"

namespace sound {

struct Track {
    std::string id;
    int volume = 100;
    bool loop = true;
    double tempo = 100;
    int root = 60;                  // MIDI note of the key's tonic in octave 4
    std::vector<int> scale;         // semitones of the mode
    std::vector<int> chords{1};     // scale degrees, 1-based
    int chordBars = 1;
    int bars = 8;
    int endingBars = 2;
    std::vector<Fields> parts;      // words[0] is the style
    std::vector<Fields> drums;
    unsigned seed = 1;

    static std::vector<Track> parse(const std::string& text);
};

} // namespace sound
