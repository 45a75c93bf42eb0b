#pragma once
// Stand-in for the guardian battles of the sealed areas (cutscenes::Scene13::fightLich
// and fightCelestial) until the story scenes are built: records which guardian was met
// and where, and starts nothing.
#include <memory>
#include <vector>

namespace world {
class Area;
class Followers;
}

class PlaceholderGuardians {
public:
    struct Meeting {
        bool lich = false;  // the tomb's lich, or else the sky's celestial
        int x = 0, y = 0;
    };
    static inline std::vector<Meeting> met;
    static void fightLich(world::Area&, world::Followers&, int x, int y) { met.push_back({true, x, y}); }
    static void fightCelestial(world::Area&, world::Followers&, int x, int y) { met.push_back({false, x, y}); }
};
