#pragma once
// The sound effects' recipes (assets/sound/effects.txt):
//     effect <id> <volume %>
//       layer wave=<sine|square|saw|triangle|noise> from=<Hz> to=<Hz> start=<s> dur=<s>
//             attack= decay= release= gain= pan= duty= vib= vibdepth= lowpass= highpass=
//             repeat=<n> gap=<s> step=<pitch factor per repeat>
// Each effect is the sum of its layers, normalized to one peak level; the volume is
// written to the volume table.
#include <map>
#include <string>
#include <vector>

#include "Tone.h"

namespace sound {

struct Effect {
    std::string id;
    int volume = 100;
    std::vector<Tone> tones;
};

class Effects {
public:
    static std::vector<Effect> parse(const std::string& text);
    // A tone from a layer's fields (shared with the tracks' drum and part settings).
    static Tone toneOf(const class Fields& f);
};

} // namespace sound
