/*
 * Answers each of these item uses with a fixed result, true for the letter and false for the rest,
 * whatever the arguments.
 */
#include "MapItemUses.h"

bool MapItemUses::rope(Follower*, int32_t) { return false; }
bool MapItemUses::letter(Follower*, int32_t) { return true; }
bool MapItemUses::planks(Follower*, int32_t) { return false; }
bool MapItemUses::torches(Follower*, int32_t) { return false; }
bool MapItemUses::emptyBucket(Follower*, int32_t) { return false; }
bool MapItemUses::fullBucket(Follower*, int32_t) { return false; }
bool MapItemUses::forbidden(Follower*, int32_t) { return false; }
