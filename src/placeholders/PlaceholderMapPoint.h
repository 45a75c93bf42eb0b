#pragma once
// Stand-in for the story texts of the world map's points (map::MapPoint::getTitle and
// getCurrentObjective) until the world map is built: the rank title by story step, and
// a general objective in place of the story's own.
#include <string>

#include "placeholders/PlaceholderWorldMap.h"

class PlaceholderMapPoint {
public:
    static std::string getTitle() {
        int step = PlaceholderWorldMap::storyStep();
        if (step <= 2) return "Lower Deity";
        if (step <= 10) return "Distinguished Deity";
        if (step <= 13) return "Upper Deity";
        return "Overgod of Voviza";
    }
    static std::string getCurrentObjective() { return "Gather followers and explore the world map."; }
};
