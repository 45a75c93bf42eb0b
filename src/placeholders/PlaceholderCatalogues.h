#pragma once
// Stand-in for the catalogues start-up builds in subsystems not yet written: the 43
// event sets (world::Events::init) and the points of the world map
// (map::MapPoint::init). They load nothing.
class PlaceholderCatalogues {
public:
    static void initEvents() {}
    static void initMapPoints() {}
};
