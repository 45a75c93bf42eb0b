#pragma once
// A ruin: a maze carved out of solid wall, with two branching corridor networks, rooms
// with one corner cut away (a lone room digs a corridor until it meets one), walls with
// faces, torches and decorations, objects, and a floor pass that splits narrow passages
// into sections, each with one of four floor styles.
#include "world/Location.h"

namespace world {

class Dungeon : public Location {
public:
    // Set from the tile table's sections by the first ruin of the run.
    static int WALL;
    static constexpr int FLOOR = 1, PATH = 0, WALL_TILE = 23, FLOOR_ST = 14, STAIRS = 22, STAIR_TMP = 47,
                         MAX_WIDTH = 3;
    // No water of its own (the generation checks name every kind's river tile).
    static constexpr int WATER = -1;

    explicit Dungeon(std::shared_ptr<world::Events> events);

    void generate() override;
    int getType() const override { return 2; }
    bool isPath(int32_t cell) const override;
    void handleHead(int x, int y, int tile) override;

    // Floor-pass tests and steps.
    bool notFloor(int32_t cell) const;
    virtual void fillFloor(int x, int y, int style);
    virtual void placeFloors();
    virtual void fixFloors();
    struct CorridorOptions {
        double branches = 100;
        double share = 0.1;
    };
    virtual void placeCorridors(int tile, int x, int y, int dx, int dy, bool straight, const CorridorOptions& options);
    virtual void placeWallEvents(int x, int y);
    // Whether every cell of the box outside its cut corner is plain tile.
    bool checkEmpty(int x0, int y0, int x1, int y1, int sx, int sy, int ex, int ey, int tile) const;
    struct RoomOptions {
        int room, corridor, wall, min, max, tries;
        bool check = false;
    };
    virtual void placeRooms(const RoomOptions& options);

private:
    static int wallTile();
    int floorAt(int x, int y) const { return Tile::unpackLower(getTile(x, y)); }
    bool isOpenFloor(int x, int y) const { return floorAt(x, y) == PATH || floorAt(x, y) == FLOOR; }
    void placeRoom(const RoomOptions& options);
    void digFrom(int x0, int y0, int w, int h, int corridor, int wall);
    // Counts the floor cells of a passage through (x, y), up to MAX_WIDTH + 1, along x or y.
    int passageLength(int x, int y, bool horizontal) const;
    // Packs tile into the run of cells through (x, y) while test holds, along x or y.
    template <class Test>
    void divide(int x, int y, bool horizontal, int tile, Test test);
};

} // namespace world
