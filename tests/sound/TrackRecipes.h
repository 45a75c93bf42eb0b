#pragma once
// Reads what the tests need of the music recipes (assets/sound/tracks.txt): each track's id,
// whether it loops, and its tempo and bars where the recipe states them (0 when it does not).
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace sound_test {

class TrackRecipes {
public:
    struct Recipe {
        bool loop = false;
        double tempo = 0;  // beats a minute
        int bars = 0;
    };

    static std::map<std::string, Recipe> read(const std::string& path) {
        std::map<std::string, Recipe> out;
        std::ifstream in(path);
        Recipe* current = nullptr;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);  // the words read come before any comment
            std::string key;
            if (!(words >> key)) continue;
            if (key == "track") {
                std::string id, volume, mode;
                words >> id >> volume >> mode;
                current = &out[id];
                current->loop = mode == "loop";
            } else if (current && key == "tempo") {
                words >> current->tempo;
            } else if (current && key == "bars") {
                words >> current->bars;
            }
        }
        return out;
    }
};

} // namespace sound_test
