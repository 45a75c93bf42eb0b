#pragma once
// Stand-in for the story progress operations, the world-map view, the scene states
// and the screen shake until they are built: just what the story items and the
// controller call. The story step itself lives in PlaceholderWorldMap::progress.
#include <map>
#include <string>
#include <vector>

class PlaceholderStoryServices {
public:
    // map::MapPoint::addProgress: advances the story step up to n.
    static void addProgress(int n);
    // map::MapPoint::setProgressFlag: flag i takes value v.
    static inline std::map<int, int> flags;
    static void setProgressFlag(int i, int v) { flags[i] = v; }

    // map::MapRenderer: whether the world map is the current view, and the points
    // whose markers (map::PointRenderer) were added to it.
    static inline bool worldMapOnScreen = false;
    static inline std::vector<int> markers;

    // cutscenes::Scene6::state and cutscenes::Scene7::state: how far those scenes have gone.
    static inline int scene6State = 0;
    static inline int scene7State = 0;

    // Shake of the view container: count and power of each shake started.
    static inline std::vector<std::pair<int, int>> shakes;

    static void resetAll() {
        flags.clear();
        worldMapOnScreen = false;
        markers.clear();
        shakes.clear();
        scene6State = scene7State = 0;
    }
};
