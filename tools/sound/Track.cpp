/*
 * Reads music recipes into Track values in one pass: a track line opens a piece with defaults, and
 * the setting lines after it change the piece opened last. Keys and modes are resolved to note
 * numbers and semitone lists here, while part and drum lines are kept as Fields, so their values
 * are not checked at this stage. An exception raised on a line is rethrown as a RecipeError with
 * the line number.
 */
#include "Track.h"

#include <map>
#include <sstream>

namespace sound {

namespace {

// Counts from 60 for C and moves one semitone per accidental: F# is 60 + 5 + 1 = 66 and Bb is 60 +
// 11 - 1 = 70. The letter must be upper case, and later characters other than # and b change
// nothing.
int noteOfKey(const std::string& name) {
    static const std::map<char, int> base{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    if (name.empty() || !base.count(name[0])) throw RecipeError("unknown key " + name);
    int n = 60 + base.at(name[0]);
    for (size_t i = 1; i < name.size(); ++i) n += name[i] == '#' ? 1 : name[i] == 'b' ? -1 : 0;
    return n;
}

// Each list holds seven offsets from the root, one for each of the degrees 1 to 7 that a chords
// line accepts.
std::vector<int> modeOf(const std::string& name) {
    static const std::map<std::string, std::vector<int>> modes{
        {"major", {0, 2, 4, 5, 7, 9, 11}},    {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"dorian", {0, 2, 3, 5, 7, 9, 10}},   {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
        {"lydian", {0, 2, 4, 6, 7, 9, 11}},   {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
        {"harmonic", {0, 2, 3, 5, 7, 8, 11}},
    };
    auto it = modes.find(name);
    if (it == modes.end()) throw RecipeError("unknown mode " + name);
    return it->second;
}

} // namespace

std::vector<Track> Track::parse(const std::string& text) {
    std::vector<Track> out;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        auto w = splitWords(line);
        if (w.empty()) continue;
        try {
            if (w[0] == "track") {
                if (w.size() != 4 || (w[3] != "loop" && w[3] != "once")) throw RecipeError("track <id> <volume> loop|once");
                Track t;
                t.id = w[1];
                t.volume = std::stoi(w[2]);
                t.loop = w[3] == "loop";
                // Gives a track without a key line a usable scale, since the member starts empty.
                t.scale = modeOf("major");
                out.push_back(t);
                continue;
            }
            if (out.empty()) throw RecipeError("settings before any track");
            // Taken afresh for each line, because push_back may move the tracks and leave an older
            // reference dangling.
            Track& t = out.back();
            // A known word with the wrong number of words, such as key C without a mode, matches
            // no branch and ends in the unknown-line error.
            if (w[0] == "tempo" && w.size() == 2) t.tempo = std::stod(w[1]);
            else if (w[0] == "key" && w.size() == 3) {
                t.root = noteOfKey(w[1]);
                t.scale = modeOf(w[2]);
            } else if (w[0] == "bars" && w.size() == 2) t.bars = std::stoi(w[1]);
            else if (w[0] == "chordbars" && w.size() == 2) t.chordBars = std::stoi(w[1]);
            else if (w[0] == "ending" && w.size() == 2) t.endingBars = std::stoi(w[1]);
            else if (w[0] == "seed" && w.size() == 2) t.seed = unsigned(std::stoul(w[1]));
            else if (w[0] == "chords" && w.size() >= 2) {
                // Drops the default chord, and those of an earlier chords line, so the last line
                // replaces rather than extends.
                t.chords.clear();
                for (size_t i = 1; i < w.size(); ++i) {
                    int d = std::stoi(w[i]);
                    if (d < 1 || d > 7) throw RecipeError("chord degree " + w[i]);
                    t.chords.push_back(d);
                }
            } else if (w[0] == "part" && w.size() >= 2) t.parts.push_back(Fields::parse({w.begin() + 1, w.end()}));
            else if (w[0] == "drums") t.drums.push_back(Fields::parse({w.begin() + 1, w.end()}));
            else throw RecipeError("unknown line " + w[0]);
            // Checked after every setting, so the error names the line that brought in the bad
            // value; the defaults pass.
            if (t.tempo <= 0 || t.bars <= 0 || t.chordBars <= 0) throw RecipeError("tempo, bars and chordbars must be positive");
        } catch (const std::exception& e) {
            throw RecipeError("tracks.txt:" + std::to_string(lineNo) + ": " + e.what());
        }
    }
    return out;
}

} // namespace sound
