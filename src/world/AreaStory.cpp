#include "world/AreaStory.h"

namespace world {

namespace {

// Constant-initialised, so that a story installed while the game's classes are initialised
// is never overwritten by this file's own initialisation.
AreaStory* installedStory = nullptr;

AreaStory& silentStory() {
    static AreaStory none;
    return none;
}

}  // namespace

AreaStory& AreaStory::get() { return installedStory ? *installedStory : silentStory(); }

void AreaStory::install(AreaStory* story) { installedStory = story; }

}  // namespace world
