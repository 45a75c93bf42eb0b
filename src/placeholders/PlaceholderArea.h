#pragma once
// Stand-in for the area view's services until areas are built: the pending object
// placement (world::Followers::onBump) that Escape cancels.
#include <functional>

class PlaceholderArea {
public:
    // world::Followers::onBump: set while the player chooses where to put an object;
    // called with (no party, 0, 0, 0) it closes the placing window and places nothing.
    static std::function<void(void* party, int, int, int)> onBump;
    // Cancels a pending placement; answers whether there was one.
    static bool cancelPlacement();
};
