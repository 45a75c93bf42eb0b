#pragma once
// Stand-in for the catalogues start-up builds in subsystems not yet written: the tile
// table (world::Tile::init), the 43 event sets (world::Events::init) and the points of
// the world map (map::MapPoint::init). They load nothing.
class PlaceholderCatalogues {
public:
    // world::Tile::AUTOTILE_ST: the id of the first autotile.
    static int AUTOTILE_ST;
    static void initTiles() {}
    static void initEvents() {}
    static void initMapPoints() {}
};
