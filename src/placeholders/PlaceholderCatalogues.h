#pragma once
// Stand-in for the catalogues start-up builds in subsystems not yet written: the points
// of the world map (map::MapPoint::init). It loads nothing.
class PlaceholderCatalogues {
public:
    static void initMapPoints() {}
};
