/*
 * Turns recipe text into effects in one pass, where an effect line opens an entry and the layer
 * lines after it add tones to the entry opened last. A layer's words go through Fields into
 * toneOf, which fills in the defaults, and parse then expands the repeats into separate tones. An
 * exception raised on a line leaves as a RecipeError with its line number, and the effects read so
 * far are dropped.
 */
#include "Effects.h"

#include <cmath>
#include <sstream>

#include "Fields.h"

namespace sound {

Tone Effects::toneOf(const Fields& f) {
    Tone t;
    t.wave = waveFromName(f.text("wave", "sine"));
    t.from = f.num("from", 440);
    // Falls back to the value just read, so from=300 alone holds a steady 300 Hz.
    t.to = f.num("to", t.from);
    t.start = f.num("start", 0);
    t.dur = f.num("dur", 0.1);
    t.attack = f.num("attack", 0.003);
    t.decay = f.num("decay", 0);
    t.release = f.num("release", 0.02);
    t.gain = f.num("gain", 0.5);
    t.pan = f.num("pan", 0);
    t.duty = f.num("duty", 0.5);
    t.vibRate = f.num("vib", 0);
    t.vibDepth = f.num("vibdepth", 0);
    t.lowpass = f.num("lowpass", 0);
    t.highpass = f.num("highpass", 0);
    t.seed = unsigned(f.num("seed", 1));
    return t;
}

std::vector<Effect> Effects::parse(const std::string& text) {
    std::vector<Effect> out;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        auto words = splitWords(line);
        if (words.empty()) continue;
        try {
            if (words[0] == "effect") {
                if (words.size() != 3) throw RecipeError("effect <id> <volume>");
                out.push_back({words[1], std::stoi(words[2]), {}});
            } else if (words[0] == "layer") {
                if (out.empty()) throw RecipeError("layer before any effect");
                Fields f = Fields::parse({words.begin() + 1, words.end()});
                Tone t = toneOf(f);
                int repeat = int(f.num("repeat", 1));
                // By default the repeats follow end to end: start=0, dur=0.1 and repeat=3 begin at
                // 0, 0.1 and 0.2 s.
                double gap = f.num("gap", t.dur);
                double step = f.num("step", 1);
                for (int i = 0; i < repeat; ++i) {
                    Tone r = t;
                    r.start = t.start + i * gap;
                    // Computed from t rather than from the previous copy: from=400 and step=1.5
                    // give 400, 600 and 900 Hz. Scaling both ends alike keeps the glide's ratio.
                    r.from = t.from * std::pow(step, i);
                    r.to = t.to * std::pow(step, i);
                    // A different seed for each repeat, so that noise bursts do not sound
                    // identical.
                    r.seed = t.seed + unsigned(i) * 7919u;
                    out.back().tones.push_back(r);
                }
            } else {
                throw RecipeError("unknown line " + words[0]);
            }
        } catch (const std::exception& e) {
            throw RecipeError("effects.txt:" + std::to_string(lineNo) + ": " + e.what());
        }
    }
    return out;
}

} // namespace sound
