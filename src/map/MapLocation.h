#pragma once
// The world-map point of an explorable place: a generated area of one of eleven terrain
// kinds, or a quest (whose area the quests above the map make, through MapStory). The
// point owns its place's area: generated on the first travel (or rebuilt from a saved
// game), kept with its explored tiles, opened chests and surviving enemy groups for the
// rest of the game, and dropped only by reset (new game or load).
//
// Travel from the map autosaves while the map is still the view, then enters the area;
// a load that resumes inside the place enters at the saved tile with neither. An event
// set id with no factory answers travel with "Not finished yet..." and builds nothing.
#include <array>
#include <memory>
#include <vector>

#include "kit/ByteArray.h"
#include "map/MapPoint.h"
#include "map/ThumbPiece.h"

namespace world {
class Area;
class Events;
}

namespace map {

// An area's event set (its enemy groups, chests and rewards).
using EventSet = world::Events;

class MapLocation : public MapPoint {
public:
    static constexpr int TERRAIN_COUNT = 11;
    static constexpr int CRYSTAL = 10, SKY = 9;
    static constexpr std::array<const char*, TERRAIN_COUNT> terrain_names{
        "Field", "Caves", "Ruins", "Beach", "Woods", "Bog", "Tomb", "Tundra", "Volcano", "Sky", "Crystal"};
    // -1 on the world map, the event set id of the place the party is in, or
    // PRESERVE_LOCATION in the preserve.
    static constexpr int ON_MAP = -1, PRESERVE_LOCATION = 999;
    static int cur_location;

    struct Options {
        bool quest = false;
    };
    MapLocation(std::string name, std::string desc, int terrain, int events, int x, int y, Options options);
    MapLocation(std::string name, std::string desc, int terrain, int events, int x, int y)
        : MapLocation(std::move(name), std::move(desc), terrain, events, x, y, Options{}) {}

    std::shared_ptr<world::Area> area;  // null until the first travel or a load
    int terrain;
    int events;  // event set id; for a quest also the quest id

    void drawIcon(kit::Sprite& target, int x, int y) override;
    std::optional<std::string> getDetail() const override;
    std::string getLabel() const override;
    int extraSize() const override { return EXTRA_SIZE; }
    void getExtra(kit::Sprite& target, int x, int y) override;
    void enter() override { doEnter(); }
    void reset() override;

    // Builds and keeps the place's area: generated at once with an event set, left
    // empty (waiting for a record) without one.
    virtual void createArea(std::shared_ptr<EventSet> eventSet);
    // Travel: with no tile, from the map (sound, autosave, mosaic); with a tile, a load
    // resuming at it.
    virtual void doEnter(int x = -1, int y = -1);
    // The place's area record; the point must have an area.
    virtual void write(kit::ByteArray& out) const;
    // Rebuilds the area from its record (see readArea) and keeps it.
    virtual void read(kit::ByteArray& in, int version);
    // The area a record describes, without keeping it: an empty area of the right kind
    // with a fresh event set whose groups the record overwrites. Throws what the
    // stream throws when the record is cut short.
    std::shared_ptr<world::Area> readArea(kit::ByteArray& in, int version) const;

    // Whether the place's event set has a factory.
    bool hasEvents() const;
    // A fresh event set of the place, its enemy groups drawn now.
    std::shared_ptr<EventSet> makeEvents() const;

    // A new area of that terrain kind for the place at location (an event set id, or
    // PRESERVE_LOCATION), built at once with an event set; null outside 0..10.
    static std::shared_ptr<world::Area> newArea(int terrain, std::shared_ptr<EventSet> eventSet,
                                                int location = ON_MAP);
    // The damage-type table window (the extra panel's type icons open it).
    static void open_type_table();

    // ---- Pictures (thumbnails of the terrain kinds, built once a run) ----
    static constexpr int THUMB_W = 70, THUMB_H = 100, SKY_THUMB_H = 136;
    // The pieces of each terrain's picture in drawing order, from "data/thumbnails".
    static std::array<std::vector<ThumbPiece>, TERRAIN_COUNT> thumb_pieces;
    // Reads the picture table in place of any earlier one (no pieces from an empty
    // table); throws, keeping the earlier one, when the table is damaged or names a tile
    // the tile table does not hold or one of the wrong kind.
    static void initThumbs(kit::ByteArray& table);
    // The draw list of a terrain's picture with its corner at (x, y): core-sheet cells of
    // the loaded tile table, as Main::drawCore takes them.
    static std::vector<double> thumbCells(int terrain, double x, double y);
    static void drawLocation(int terrain, kit::Sprite& target, int x, int y);
    static void drawTile(std::vector<double>& list, double x, double y, int cell);
    static void drawFloor(std::vector<double>& list, int cell, double x, double y, int w = 3, int h = 3);
    static void drawObject(std::vector<double>& list, int w, int h, int cell, double x, double y);
    static void drawPath(std::vector<double>& list, double x, double y, int autotile);
    // Forgets the built pictures (tests, and a change of tile table).
    static void forgetThumbs();

    static constexpr int EXTRA_SIZE = 30;
    static constexpr int MAX_TYPE_ICONS = 10;
};

} // namespace map
