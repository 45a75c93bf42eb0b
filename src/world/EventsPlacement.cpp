// Filling a freshly generated area: the candidate list of reachable free tiles, the
// regeneration of too small a map, and the fixed order in which signs, chests,
// fountains, unique chests, checkpoints, the area's own objects, loose rewards, misc
// objects and enemy groups take their tiles.
#include <cmath>

#include "kit/Random.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/EventLayout.h"
#include "world/Events.h"
#include "world/Sign.h"

namespace world {

namespace {

constexpr int CHECKPOINT_PICTURE = 134;  // after UPPER_ST
constexpr int FOUNTAIN_KINDS = 6;        // a sixth of the fountains heal the team's mana...

void appendAll(std::vector<int>& list, int& count, std::vector<int>& rejected) {
    list.insert(list.end(), rejected.begin(), rejected.end());
    count += static_cast<int>(rejected.size() / 2);
    rejected.clear();
}

} // namespace

std::pair<int, int> Events::drawTile(std::vector<int>& list, int& count) {
    size_t i = 2 * static_cast<size_t>(std::floor(kit::random() * count));
    std::pair<int, int> tile{list[i], list[i + 1]};
    list[i + 1] = list.back();
    list.pop_back();
    if (i < list.size()) list[i] = list.back();
    list.pop_back();
    --count;
    return tile;
}

void Events::placeHead(Area&, int x, int y) { heads.insert(heads.end(), {x, y}); }

// A breadth-first search over plain vectors (a byte per cell, and the queue's x, y pairs
// read from a moving head): it runs for every generated map, and again for each one drawn anew.
std::vector<int> Events::createAccessibilityMap(Area& area) {
    std::vector<int> list;
    int W = area.getTileWidth(), H = area.getTileHeight();
    std::vector<char> visited(static_cast<size_t>(W) * H, 0);
    std::vector<int> queue;
    int sx = area.startX(), sy = area.startY();
    visited[sx + sy * W] = 1;
    queue.push_back(sx);
    queue.push_back(sy);
    auto visit = [&](int x, int y) {
        if (visited[x + y * W]) return;
        int32_t cell = area.getTile(x, y);
        if (Tile::isBlocking(cell, area)) return;
        queue.push_back(x);
        queue.push_back(y);
        visited[x + y * W] = 1;
        if (Tile::unpackEvent(cell) != 0) return;
        list.push_back(x);
        list.push_back(y);
    };
    for (size_t head = 0; head < queue.size(); head += 2) {
        int x = queue[head], y = queue[head + 1];
        if (x > 0) visit(x - 1, y);
        if (y > 0) visit(x, y - 1);
        if (x < W - 1) visit(x + 1, y);
        if (y < H - 1) visit(x, y + 1);
    }
    return list;
}

void Events::placeEvents(Area& area) {
    std::vector<int> list = createAccessibilityMap(area);
    for (int tries = 0; regenerate && list.size() / 2 < MIN_REACHABLE && tries < MAX_REGENERATIONS; ++tries) {
        heads.clear();
        area.regenerate();
        list = createAccessibilityMap(area);
    }
    if (initEvents) initEvents(area, list);
    int count = static_cast<int>(list.size() / 2);
    std::vector<int> rejected;
    placeSigns(area, list, count, rejected);
    for (int i = 0; i < nTreasure; ++i)
        count = placeBlockingEvent(area, list, count, eventId(EventLayout::CHEST), rejected);
    placeFountains(area, list, count, rejected);
    for (int j = 0; j < uniqueCt(); ++j)
        for (int c = 0; c < unique[2 * j + 1]; ++c) count = placeUnique(area, list, count, j, rejected);
    if (!placeCheckpoints(area, list, count, rejected)) return;
    appendAll(list, count, rejected);
    // The area's own step starts with an empty rejected list, so that every tile comes
    // back to the candidates once and no later object can land on a taken cell.
    count = area.placeEvents(list, rejected, count);
    appendAll(list, count, rejected);
    std::vector<double> cdf;
    double sum = 0;
    for (double w : item_pdf) cdf.push_back(sum += w);
    int itemsLeft = nItems;
    if (!placeLooseItems(area, list, count, cdf, itemsLeft)) return;
    if (!placeAmbushes(area, list, count)) return;
    placeGroups(area, list, count, cdf, itemsLeft);
}

void Events::placeSigns(Area& area, std::vector<int>& list, int& count, std::vector<int>& rejected) {
    int L = static_cast<int>(Sign::list.size());
    if (L == 0) return;
    int h = static_cast<int>(std::floor(kit::random() * L));
    for (int i = 0; i < nSign; ++i) {
        if (h == Area::CHECKPOINT) h = Area::CHECKPOINT + 1;  // misc 10 is the checkpoint
        if (i == 0) count = placeNearEvent(area, list, count, signId(h));
        else count = placeBlockingEvent(area, list, count, signId(h), rejected);
        if (++h == L) h = 0;
    }
}

void Events::placeFountains(Area& area, std::vector<int>& list, int& count, std::vector<int>& rejected) {
    int f = nFountains / FOUNTAIN_KINDS;
    for (int j = 0; j < nFountains; ++j) {
        int kind = j < f ? EventLayout::MANA_FOUNTAIN : j < 3 * f ? EventLayout::DEITY_FOUNTAIN
                                                                  : EventLayout::HEAL_FOUNTAIN;
        count = placeBlockingEvent(area, list, count, eventId(kind), rejected);
    }
}

bool Events::placeCheckpoints(Area& area, std::vector<int>& list, int& count, std::vector<int>& rejected) {
    if (nEnemies <= 0 || area.location == Area::PRESERVE) return true;
    int picture = Tile::UPPER_ST + CHECKPOINT_PICTURE;
    bool drawn = picture >= 0 && static_cast<size_t>(picture) < Tile::list.size();
    for (int i = 0; i < CHECKPOINTS; ++i) {
        if (count == 0) return false;
        auto [x, y] = drawTile(list, count);
        if (Tile::unpackUpper(area.getTile(x, y), false) != 0) {
            rejected.insert(rejected.end(), {x, y});
            continue;
        }
        if (drawn) area.setTileMask(x, y, Tile::at(picture).pack(area.getTile(x, y)));
        area.placeMisc(x, y, Area::CHECKPOINT);
    }
    return true;
}

bool Events::placeLooseItems(Area& area, std::vector<int>& list, int& count, const std::vector<double>& cdf,
                             int& itemsLeft) {
    int half = nItems >> 1;
    for (int i = 0; i < half; ++i) {
        if (count == 0) return false;
        auto [x, y] = drawTile(list, count);
        // Evenly spaced quantiles of the running weights: quantile 0 is reward 0, whatever its weight.
        area.placeItem(x, y, Main::drawCDF(cdf, static_cast<double>(i) / half));
        --itemsLeft;
    }
    return half > 0 || count > 0;
}

bool Events::placeAmbushes(Area& area, std::vector<int>& list, int& count) {
    if (nSign != 0) return true;
    int q = nEnemies >> 2;
    for (int i = 0; i < q; ++i) {
        if (count == 0) return false;
        auto [x, y] = drawTile(list, count);
        area.placeMisc(x, y, Area::AMBUSH);
    }
    return true;
}

bool Events::placeGroups(Area& area, std::vector<int>& list, int& count, const std::vector<double>& cdf,
                         int& itemsLeft) {
    for (int i = 0; i < nEnemies; ++i) {
        int result;
        do {
            if (count == 0) return false;
            auto [x, y] = drawTile(list, count);
            result = placeRandomEnemyGroup(area, x, y, cdf, itemsLeft);
        } while (result < 0);
        itemsLeft = result;
    }
    if (nEnemies <= 0) return true;
    for (size_t k = 0; k + 1 < heads.size(); k += 2) {
        int result = placeRandomEnemyGroup(area, heads[k], heads[k + 1], cdf, itemsLeft);
        if (result >= 0) itemsLeft = result;
    }
    return true;
}

} // namespace world
