#pragma once
// The world map's points, mappoints.txt into "data/mappoints": every place the map
// offers, in the order that is its identity (saved games name visited locations by
// index, and the story shows and hides points by index).
#include "Diagnostics.h"
#include "TextTable.h"
#include "kit/ByteArray.h"

#include <string>
#include <vector>

namespace datac {

class MapPointTable {
public:
    static constexpr size_t COUNT = 62;
    enum Kind { LOCATION, QUEST, CONFRONTATION, SHOP, PRESERVE, LAB };
    static constexpr int CONFRONTATIONS = 11, SHOPS = 4, LAST_DEITY = 22;
    // The confrontation's deity codes of the rival and of the upper deities' tournament.
    static constexpr int RIVAL = 0, UPPER_DEITIES = 999;
    static constexpr int MAP_WIDTH = 1100, MAP_HEIGHT = 336;  // the map picture
    static constexpr int NONE = -1;

    struct Point {
        int kind = LOCATION;
        std::string name, desc;
        int x = 0, y = 0;
        int terrain = NONE;  // locations and quests
        int number = NONE;   // the event set of a location or quest, else the confrontation's or shop's number
        int deity = NONE;    // confrontations
    };

    static const char* fileName() { return "mappoints.txt"; }
    static const std::vector<std::string>& columns();

    // eventSets: how many event sets there are for the locations to name.
    void read(const TextTable& table, int eventSets, Diagnostics& diagnostics);
    // A point count, then each point: kind, name, description, x, y (shorts), terrain,
    // number (bytes, -1 for none) and deity (short, -1 for none).
    kit::ByteArray write() const;
    const std::vector<Point>& points() const { return points_; }

private:
    std::vector<Point> points_;
};

} // namespace datac
