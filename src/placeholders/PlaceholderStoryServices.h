#pragma once
// Stand-in for the scenes of the encounter subsystem and the screen shake until they
// are built: just what the story items, the scenes and the controller call.
#include <utility>
#include <vector>

class PlaceholderStoryServices {
public:
    // cutscenes::Scene9::start: the scene over the world map; counts its starts.
    static inline int scene9Starts = 0;
    static void startScene9() { ++scene9Starts; }
    // cutscenes::Scene20::endGame: "The End" and the credits; counts its calls.
    static inline int endGames = 0;
    static void endGame();

    // Shake of the view container: count and power of each shake started.
    static inline std::vector<std::pair<int, int>> shakes;

    static void resetAll() {
        shakes.clear();
        scene9Starts = 0;
        endGames = 0;
    }
};
