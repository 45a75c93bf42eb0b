/*
 * Holds the map and story statics, and runs the flag hooks after changing progress so that the
 * scenes' states follow it.
 */
#include "placeholders/PlaceholderWorldMap.h"

#include "placeholders/PlaceholderStoryServices.h"

double PlaceholderWorldMap::mapX = -1;
double PlaceholderWorldMap::mapY = -1;
int PlaceholderWorldMap::cur_location = -1;
int32_t PlaceholderWorldMap::progress = 0;

void PlaceholderWorldMap::resetAll(int) {
    progress = 0;
    cur_location = -1;
    // Must come after progress is cleared, since the hooks read the flags from it.
    PlaceholderStoryServices::runFlagHooks();
}

void PlaceholderWorldMap::setProgress(int32_t p) {
    progress = p;
    PlaceholderStoryServices::runFlagHooks();
}

void PlaceholderWorldMap::writeLocations(kit::ByteArray&) {}
