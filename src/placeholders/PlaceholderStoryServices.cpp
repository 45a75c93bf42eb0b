#include "placeholders/PlaceholderStoryServices.h"

#include "placeholders/PlaceholderWorldMap.h"

void PlaceholderStoryServices::addProgress(int n) {
    int32_t& p = PlaceholderWorldMap::progress;
    if ((p & 15) < n) p = (p & ~15) | (n & 15);
}
