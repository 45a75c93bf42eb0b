#pragma once
// Stand-in for the story scenes' states, the scene over the world map and the screen
// shake until they are built: just what the story progress, the story items and the
// controller call.
#include <map>
#include <string>
#include <vector>

class PlaceholderStoryServices {
public:
    // cutscenes::Scene3, Scene4, Scene6, Scene7 and Scene13 ::state: how far those scenes
    // have gone (the story progress copies its flags 0 to 4 into them).
    static inline int scene3State = 0;
    static inline int scene4State = 0;
    static inline int scene6State = 0;
    static inline int scene7State = 0;
    static inline int scene13State = 0;
    // cutscenes::Scene9::start: the scene over the world map; counts its starts.
    static inline int scene9Starts = 0;
    static void startScene9() { ++scene9Starts; }

    // Shake of the view container: count and power of each shake started.
    static inline std::vector<std::pair<int, int>> shakes;

    static void resetAll() {
        shakes.clear();
        scene3State = scene4State = scene6State = scene7State = scene13State = 0;
        scene9Starts = 0;
    }
};
