#pragma once
// The water, wall and path tiles of a walled map, counted from the tile table's sections
// and worked out when the first map of its kind is made (the sections are known only once
// the table is loaded).
namespace world {

struct SectionTiles {
    int waterOffset = 0, wallOffset = 0;
    int pathOffset = -1;  // -1: the map has no path tile of its own

    // Sets water and wall (and path, when given) unless wall is set already; answers the wall.
    int resolve(int& water, int& wall, int* path = nullptr) const;

    // The rock of the caves and the tombs, over underground water; the tombs' paths.
    static constexpr int ROCK_WATER = 2, ROCK_WALL = 5, TOMB_PATH = 11;
};

} // namespace world
