#pragma once
// Stand-in for the world map and the story progress until they are built: the few
// statics the controller and the saved game read and write, with no points, no
// locations and no view logic. Every member names what it stands for.
#include <array>
#include <cstdint>
#include <vector>

#include "kit/ByteArray.h"

class PlaceholderWorldMap {
public:
    // map::MapRenderer::mapX / mapY: the world map's scroll, -1 for "choose a start".
    static double mapX;
    static double mapY;
    // map::MapLocation::cur_location: -1 on the map, 999 in the preserve.
    static int cur_location;
    static constexpr int PRESERVE_LOCATION = 999;
    // map::MapLocation::terrain_names: the names of the area kinds 0 to 10, which are
    // also the names of their music.
    static constexpr std::array<const char*, 11> terrain_names{
        "Field", "Caves", "Ruins", "Beach", "Woods", "Bog", "Tomb", "Tundra", "Volcano", "Sky", "Crystal"};
    // map::MapPoint::progress: the story step in bits 0..3 and flags above.
    static int32_t progress;
    // The story step alone.
    static int storyStep() { return progress & 15; }

    // map::MapPoint::resetAll: every point back to a new game for that alignment.
    static void resetAll(int alignment);
    // map::MapPoint::setProgress: the story state from a saved value.
    static void setProgress(int32_t p);

    // The saved game's block of visited locations (point index, area record). With no
    // locations built yet there is nothing to store; a stream that names a location
    // cannot be read until the world map exists.
    static int storedLocationCount() { return 0; }
    static void writeLocations(kit::ByteArray& bytes);
};
