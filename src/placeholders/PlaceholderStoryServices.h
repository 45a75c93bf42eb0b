#pragma once
// Stand-in for the story progress operations, the world-map view and the screen shake
// until they are built: just what the story items, the scenes and the controller call.
// The story step and the flags live in PlaceholderWorldMap::progress; the flag hooks
// copy each scene's flag into its state.
#include <map>
#include <string>
#include <vector>

class PlaceholderStoryServices {
public:
    // map::MapPoint::addProgress: advances the story step up to n.
    static void addProgress(int n);
    // map::MapPoint::setProgressFlag: runs flag i's hook with v, then stores v in the
    // flag's bit field of the progress integer.
    static void setProgressFlag(int i, int v);
    // The value stored in flag i.
    static int progressFlag(int i);
    // Runs every flag's hook with its stored value (a new or loaded game).
    static void runFlagHooks();
    // map::MapPoint::list[i].name: the names the scenes need of the sealed areas.
    static std::string pointName(int i) {
        return i == 44 ? "Overworld" : i == 45 ? "Underworld" : "point " + std::to_string(i);
    }

    // map::MapRenderer: whether the world map is the current view, and the points
    // whose markers (map::PointRenderer) were added to it.
    static inline bool worldMapOnScreen = false;
    static inline std::vector<int> markers;

    // Shake of the view container: count and power of each shake started.
    static inline std::vector<std::pair<int, int>> shakes;

    static void resetAll() {
        worldMapOnScreen = false;
        markers.clear();
        shakes.clear();
    }

private:
    static void flagHook(int i, int v);
};
