#include "map/MapStory.h"

namespace map {

namespace {

// Constant-initialised, so that a story installed by another file's initialiser is never
// overwritten by this one's. (Named for the story: a unity batch shares this scope.)
MapStory* installedStory = nullptr;

MapStory& silentStory() {
    static MapStory none;
    return none;
}

} // namespace

MapStory& MapStory::get() { return installedStory ? *installedStory : silentStory(); }

void MapStory::install(MapStory* story) { installedStory = story; }

} // namespace map
