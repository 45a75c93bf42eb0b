#include "placeholders/PlaceholderStoryServices.h"

#include "map/MapPoint.h"

namespace {
constexpr int FINAL_STEP = 15;
}

void PlaceholderStoryServices::endGame() {
    map::MapPoint::addProgress(FINAL_STEP);
    ++endGames;
}
