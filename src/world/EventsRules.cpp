// Where each object may go: blocking objects only where they leave the way open, the
// first sign near the start, unique chests in the far half, and enemy groups from the
// band their distance from the start selects, each guarding a reward beside it.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "kit/Random.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/EventLayout.h"
#include "world/Events.h"

namespace world {

namespace {

constexpr double RULES_FAR_HALF = 0.5;

bool isBlockedAt(const Area& area, int x, int y) { return Tile::isBlocking(area.getTile(x, y), area); }
bool holdsEvent(const Area& area, int x, int y) { return Tile::unpackEvent(area.getTile(x, y)) != 0; }

// Draws until test accepts a tile (placing there) or the list runs out; refused tiles
// go to rejected. Answers the new count.
template <class Test>
int drawUntil(std::vector<int>& list, int count, std::vector<int>& rejected, Test accept) {
    while (count > 0) {
        auto [x, y] = Events::drawTile(list, count);
        if (accept(x, y)) return count;
        rejected.insert(rejected.end(), {x, y});
    }
    return count;
}

} // namespace

bool Events::canPlaceBlocking(const Area& area, int x, int y) {
    int W = area.getTileWidth(), H = area.getTileHeight();
    bool left = x > 0, right = x < W - 1, up = y > 0;
    if (y == H - 1 || isBlockedAt(area, x, y + 1)) return false;
    if (up && !isBlockedAt(area, x, y - 1) && (!left || isBlockedAt(area, x - 1, y)) &&
        (!right || isBlockedAt(area, x + 1, y)))
        return false;
    // A side that is open must not cut off its diagonal neighbours from the row below or above.
    auto sideCuts = [&](bool inside, int sx) {
        if (!inside || isBlockedAt(area, sx, y)) return false;
        if (isBlockedAt(area, sx, y + 1)) return true;
        return up && !isBlockedAt(area, x, y - 1) && isBlockedAt(area, sx, y - 1);
    };
    if (sideCuts(left, x - 1) || sideCuts(right, x + 1)) return false;
    if (left && (holdsEvent(area, x - 1, y) || holdsEvent(area, x - 1, y + 1))) return false;
    if (up && holdsEvent(area, x, y - 1)) return false;
    if (right && (holdsEvent(area, x + 1, y) || holdsEvent(area, x + 1, y + 1))) return false;
    if (left && up && holdsEvent(area, x - 1, y - 1)) return false;
    if (right && up && holdsEvent(area, x + 1, y - 1)) return false;
    return true;
}

int Events::placeUnique(Area& area, std::vector<int>& list, int count, int j, std::vector<int>& rejected) {
    return drawUntil(list, count, rejected, [&](int x, int y) {
        if (!(area.distance(x, y) > RULES_FAR_HALF) || !canPlaceBlocking(area, x, y)) return false;
        area.placeItem(x, y, eventId(EventLayout::UNIQUE_CHEST + j));
        return true;
    });
}

int Events::placeBlockingEvent(Area& area, std::vector<int>& list, int count, int code, std::vector<int>& rejected) {
    return drawUntil(list, count, rejected, [&](int x, int y) {
        if (!canPlaceBlocking(area, x, y)) return false;
        area.placeItem(x, y, code);
        return true;
    });
}

int Events::placeNearEvent(Area& area, std::vector<int>& list, int count, int code) {
    int sx = area.startX(), sy = area.startY();
    std::vector<int> refused;
    count = drawUntil(list, count, refused, [&](int x, int y) {
        if (std::abs(x - sx) + std::abs(y - sy) > NEAR_START || !canPlaceBlocking(area, x, y)) return false;
        area.placeItem(x, y, code);
        return true;
    });
    list.insert(list.end(), refused.begin(), refused.end());
    return count + static_cast<int>(refused.size() / 2);
}

int Events::placeRandomEnemyGroup(Area& area, int x, int y, const std::vector<double>& cdf, int itemsLeft) {
    double d = area.distance(x, y);
    int band = unique_group ? static_cast<int>(std::floor(std::min(1.0, 2 * d)))
                            : static_cast<int>(std::floor(std::min(3.0, 4 * d)));
    int first = BAND_SIZE * band;
    // A band may hold fewer than five groups: the sets with signs keep 19, since with 20 the
    // last signs' codes would pass the cell's event byte and be read back as other events.
    int inBand = std::min(BAND_SIZE, static_cast<int>(enemy_groups.size()) - first);
    if (inBand <= 0) return -1;
    int g = first + static_cast<int>(std::floor(kit::random() * inBand));
    if (!area.placeEnemyGroup(x, y, g)) return -1;
    if (itemsLeft <= 0 || nItems <= 0) return itemsLeft;
    int W = area.getTileWidth(), H = area.getTileHeight();
    struct Side {
        bool inside;
        int x, y;
    };
    const Side sides[] = {{x > 0, x - 1, y}, {y > 0, x, y - 1}, {x < W - 1, x + 1, y}, {y < H - 1, x, y + 1}};
    for (const auto& s : sides) {
        if (!s.inside || (s.x == area.startX() && s.y == area.startY())) continue;
        if (isBlockedAt(area, s.x, s.y) || holdsEvent(area, s.x, s.y)) continue;
        area.placeItem(s.x, s.y, Main::drawCDF(cdf, 2.0 * (itemsLeft - 1) / nItems));
        return itemsLeft - 1;
    }
    return itemsLeft;
}

} // namespace world
