#pragma once
// A generated area: an Area that carries the terrain tools its kinds draw with (roads and
// rivers, floor patches, objects, cliffs, walls, replacements, discs). A kind's generate
// calls them in its own order with its own tile ids; every tool writes straight into the
// map cells and keeps no state between calls.
//
// The tools check no position they are given: callers keep every position inside the
// area (a cell outside reads 0 and a write there is dropped). Road ends are handed to the
// event set through handleHead, so an area that draws roads must have an event set.
#include <functional>
#include <memory>
#include <vector>

#include "world/Area.h"

namespace world {

class Location : public Area {
public:
    static constexpr double OBJECT_DENSITY = 0.038;
    static constexpr double ROAD_DENSITY = 0.1;
    static constexpr int BEND_CT = 2;
    static constexpr int DEFAULT_WIDTH = 16, DEFAULT_HEIGHT = 4;

    // (x, y, ground, blocking) -> whether a patch may cover the cell.
    using FloorTest = std::function<bool(int, int, const Tile&, bool)>;
    // (x, y, tile): writes one cell.
    using Writer = std::function<void(int, int, const Tile&)>;
    // (tile, cells x0, y0, x1, y1, ...): a collected patch.
    using PatchHandler = std::function<void(const Tile&, std::vector<int>&)>;
    // (tile, x, y) -> the tile to write there, or null when it may not go there.
    using PlaceTest = std::function<const Tile*(const Tile&, int, int)>;

    Location(int floor, std::shared_ptr<world::Events> events, int width = DEFAULT_WIDTH,
             int height = DEFAULT_HEIGHT);

    // ---- Roads and rivers ----
    struct RoadOptions {
        double branches = 60;
        double density = ROAD_DENSITY;
        int maxX = -1;  // exclusive right bound of the heads; -1 is the right border
    };
    // Grows a network of tile from (x, y) along (dx, dy); a main road (dx > 0) first runs
    // alone to the right border. Reports every end through handleHead.
    void placeRoads(int tile, int x, int y, int dx, int dy, bool mainRoad, const RoadOptions& options);
    void placeRoads(int tile, int x, int y, int dx, int dy, bool mainRoad) {
        placeRoads(tile, x, y, dx, dy, mainRoad, RoadOptions{});
    }
    void placeArrow(int x, int y, int tile);
    virtual void placeRoad(int x, int y, int tile);
    virtual void handleHead(int /*x*/, int /*y*/, int /*tile*/) {}
    void handleHeadEdge(int x, int y, int tile);

    // ---- Floors ----
    virtual bool _isFloor(int x, int y, const Tile& ground, bool noEvent) const;
    struct FloorOptions {
        double density = OBJECT_DENSITY;
        int minX = 0;
        int maxX = -1;  // -1 is the right border
        FloorTest test = nullptr;        // null: _isFloor
        Writer place = nullptr;          // null: placeTile
        PatchHandler onPatch = nullptr;  // given: patches are collected and handed over, not drawn
        int size = 10;          // mean patch length
    };
    void drawFloor(const Tile& ground, const std::vector<double>& weights, int first, const FloorOptions& options);
    void drawFloor(const Tile& ground, const std::vector<double>& weights, int first) {
        drawFloor(ground, weights, first, FloorOptions{});
    }
    // A walk of at most length cells that turns at every step; cells collects instead of
    // drawing when onPatch is set.
    void drawRandom(int x, int y, int length, const Tile& ground, const Tile& tile, std::vector<int>& dirs,
                    const FloorTest& test, const Writer& place, std::vector<int>* cells, bool collect);
    const Tile* canPlace(const Tile& tile, int x, int y) const;

    // ---- Objects ----
    const Tile* canPlaceObject(const Tile& tile, int x, int y) const;
    void drawObjects(const std::vector<double>& weights, int first, double density = OBJECT_DENSITY);

    // ---- Cliffs ----
    void drawCliff(int first, int w, int h, double chance, const PlaceTest& test);
    // Closes a walked outline (x, y pairs) that ended at (cx, cy) back onto its start
    // column x0. Answers the index the drawing starts from, or -1 when the cliff must be
    // dropped (a refused cell, or nothing left to close onto).
    static int closeOutline(std::vector<int>& points, int x0, int cx, int cy, const Tile& corner,
                            const Tile& straight, const PlaceTest& test);
    // The piece (0..11) for an outline cell entered from (dxp, dyp) and left to (dxn, dyn);
    // -1 when none fits.
    static int cliffPiece(int dxp, int dyp, int dxn, int dyn);

    // ---- Walls and replacements ----
    void expandRandom(int from, int to, int tries);
    struct WallOptions {
        double altChance = 0;      // the alternative inner pair
        double specialChance = 0;  // two-cell faces (variant 0) or special inner tops
        double variant = -1;       // 0 two-cell faces, -1 plain, else the chance of a special face
        std::function<void(int, int)> onFace = nullptr;  // each finished wall cell; may be null
    };
    // Gives every wall at least three rows tall a face and a top from the family first..,
    // and turns thinner walls into floor.
    void createWalls(int wall, int first, int floor, const WallOptions& options);
    static bool isWall(int32_t cell, int wall, int base, double middle);
    bool isWallBottom(int x, int y, int wall, int base, double middle) const;
    void replace(const Tile& from, const Tile& to);
    void replaceRandom(const Tile& from, const Tile& to, int tries);

    // ---- Lines and discs (through placeRoad) ----
    void drawLines(int tile, int cx, int cy, int h, int w);
    void drawCircle(int tile, int cx, int cy, int r);

protected:
    // Hands a road end to the event set (the kinds call it for roads, not for rivers).
    void recordHead(int x, int y);
    static const Tile& tileAt(int id) { return Tile::at(id); }
    // Running sums of weights[1..]; empty when there is no variant.
    static std::vector<double> cumulative(const std::vector<double>& weights);
    int randomIndex(int n) const;

private:
    void roadStep(int& x, int& y, int dx, int dy) const;
    void mainWalk(std::vector<int>& heads, int tile, int maxX, int tileHeight, int& budget, double branchChance);
    void growRoads(std::vector<int>& heads, std::vector<int>& exits, int tile, int maxX, int tileHeight, int budget,
                   double branchChance);
    bool walkCliff(std::vector<int>& points, int& cx, int& cy, int x0, int y0, int x2, int y2, double chance,
                   const Tile& corner, const Tile& straight, const PlaceTest& test) const;
    void drawOutline(const std::vector<int>& points, int s, int first, const PlaceTest& test);
};

} // namespace world
