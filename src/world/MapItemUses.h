#pragma once
// The use functions of the items that act on the map and the story: the rope, the
// letter, the placing items (planks, torches, buckets) and the objects of forbidden magic.
#include <cstdint>

class Follower;

class MapItemUses {
public:
    static bool rope(Follower*, int32_t id);
    static bool letter(Follower*, int32_t id);
    static bool planks(Follower*, int32_t id);
    static bool torches(Follower*, int32_t id);
    static bool emptyBucket(Follower*, int32_t id);
    static bool fullBucket(Follower*, int32_t id);
    static bool forbidden(Follower*, int32_t id);
};
