#pragma once
// Stand-in for the catalogue start-up builds in a subsystem not yet written: the 43
// event sets (world::Events::init). It loads nothing.
class PlaceholderCatalogues {
public:
    static void initEvents() {}
};
