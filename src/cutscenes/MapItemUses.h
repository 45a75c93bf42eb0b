#pragma once
// The use functions of the items that act on the map and the story: the rope, the
// letter, the placing items (planks, torches, buckets) and the objects of forbidden magic.
// They open windows and place objects, so they live here rather than with the other
// item uses; the game hands `use` to ItemUses::map_use (controller/LayerHooks.cpp).
#include <cstdint>

class Follower;

namespace cutscenes {

class MapItemUses {
public:
    // The use of item `id`; false (refused) for an id that is not a map or story item.
    static bool use(Follower* follower, int32_t id);

    static bool rope(Follower*, int32_t id);
    static bool letter(Follower*, int32_t id);
    static bool planks(Follower*, int32_t id);
    static bool torches(Follower*, int32_t id);
    static bool emptyBucket(Follower*, int32_t id);
    static bool fullBucket(Follower*, int32_t id);
    static bool forbidden(Follower*, int32_t id);
};

}  // namespace cutscenes
