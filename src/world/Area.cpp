/*
 * Keeps a location's map as a grid of chunks and reads, fills and empties its cells. What stands
 * on a cell is one event byte: 0 for nothing, otherwise an event code plus one. The codes form
 * consecutive ranges (enemy members, ground rewards, special objects, misc objects) whose bounds
 * layout() derives from the event set and the catalogues. After construction, build() draws the
 * terrain and then has the event set place its contents. When a battle starts, removeEvent clears
 * the enemy group from the map and uses removeItem to collect a prize lying beside it.
 */
#include "world/Area.h"

#include <cmath>

#include "kit/Random.h"
#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "world/Events.h"

namespace world {

const std::vector<std::string> Area::ambush{"It's an ambush!", "They came out of nowhere!"};
const std::vector<std::string> Area::reinforcements{"They brought reinforcements!", "It's an ambush!"};

Area::Area(int width, int height, int floor, std::shared_ptr<world::Events> withEvents)
    : width(width), height(height), _floor(floor) {
    chunks.assign(static_cast<size_t>(width) * height, Chunk(Tile::at(floor).pack(0)));
    events = std::move(withEvents);
}

void Area::build() {
    if (!events) return;
    generate();
    events->placeEvents(*this);
}

Area::~Area() = default;

// Resets the cells to bare floor and draws the terrain again. Unlike build(), it runs without an
// event set too and does not call placeEvents.
void Area::regenerate() {
    int32_t c = Tile::at(_floor).pack(0);
    for (auto& chunk : chunks) chunk.clear(c);
    generate();
}

const Chunk* Area::chunkOf(int x, int y) const {
    if (!contains(x, y)) return nullptr;
    // Chunks are stored row by row. In a map 3 chunks wide, tile (20, 35) lies in chunk column 1,
    // row 2, so its index is 1 + 2 * 3 = 7. The contains() test must come first, since negative
    // positions would divide and wrap wrongly.
    return &chunks[(x / Chunk::SIZE) + (y / Chunk::SIZE) * width];
}

Chunk* Area::chunkOf(int x, int y) { return const_cast<Chunk*>(static_cast<const Area*>(this)->chunkOf(x, y)); }

Chunk* Area::getChunk(int cx, int cy) {
    int i = cx + cy * width;
    return i >= 0 && static_cast<size_t>(i) < chunks.size() ? &chunks[i] : nullptr;
}

// Every search, generator and renderer reads cells here, so the read goes straight to the
// chunk's array: the same cell chunkOf and Chunk::getTile would find, without their calls.
int32_t Area::getTile(int x, int y) const {
    if (x < 0 || y < 0 || x >= width * Chunk::SIZE || y >= height * Chunk::SIZE) return 0;
    const Chunk& c = chunks[(x / Chunk::SIZE) + (y / Chunk::SIZE) * width];
    return c.tiles[(x % Chunk::SIZE) + (y % Chunk::SIZE) * Chunk::SIZE];
}

void Area::setTile(int x, int y, const Tile& tile) {
    if (Chunk* c = chunkOf(x, y)) c->setTile(x % Chunk::SIZE, y % Chunk::SIZE, tile);
}

void Area::setTileMask(int x, int y, int32_t value) {
    if (Chunk* c = chunkOf(x, y)) c->setTileMask(x % Chunk::SIZE, y % Chunk::SIZE, value);
}

void Area::placeTile(int x, int y, const Tile& tile) {
    if (Chunk* c = chunkOf(x, y)) c->placeTile(x % Chunk::SIZE, y % Chunk::SIZE, tile);
}

// False means either that the cell is outside the map or that the chunk refused the code.
bool Area::placeEvent(int x, int y, int code) {
    Chunk* c = chunkOf(x, y);
    return c && c->placeEvent(x % Chunk::SIZE, y % Chunk::SIZE, code);
}

double Area::distance(int x, int) const {
    int W = getTileWidth();
    // The fraction of the way across from the west edge: with 64 tiles, x = 32 gives 0.5. The last
    // column answers 0 instead of nearly 1.
    return x == W - 1 ? 0.0 : static_cast<double>(x) / W;
}

void Area::leave() {
    if (Main::instance) Main::instance->leaveArea(true);
}

// ---- The area record ----

void Area::write(kit::ByteArray& out) const {
    out.writeShort(ropeX);
    out.writeShort(ropeY);
    // No mark records whether an event set was written, so read() must run on an area that has one
    // exactly when the writer did, and must keep this field order.
    if (events) events->write(out);
    for (const auto& c : chunks) c.write(out);
}

void Area::read(kit::ByteArray& in, int version) {
    ropeX = in.readShort();
    ropeY = in.readShort();
    if (events) events->read(in);
    for (auto& c : chunks) c.read(in, *this, version);
}

// ---- Event codes ----

int Area::groupCount() const { return events ? static_cast<int>(events->enemy_groups.size()) : 0; }

bool Area::hasSigns() const { return events && events->nSign > 0; }

// Worked out afresh on each call, so the code ranges move when a catalogue or the number of groups
// changes.
EventLayout Area::layout() const {
    EventLayout l;
    l.groups = groupCount();
    l.items = static_cast<int>(Item::list.size());
    l.equipment = static_cast<int>(Equipment::list.size());
    l.books = static_cast<int>(Book::list.size());
    l.unique = events ? events->uniqueCt() : 0;
    return l;
}

bool Area::isEventBlocking(int eventByte) const {
    if (eventByte == 0) return false;
    int code = eventByte - 1;
    int M = layout().firstMisc();
    // Enemies, ground rewards and special objects all block; only misc objects are decided one by
    // one.
    return code >= M ? miscBlocking(code - M) : true;
}

bool Area::miscBlocking(int m) const {
    if (m == CHECKPOINT) return false;
    // Id 9 is a walk-on ambush only in an area without signs; with signs it blocks.
    if (m == AMBUSH) return hasSigns();
    return true;
}

bool Area::canPlaceEvent(int x, int y) const {
    if (x == startX() && y == startY()) return false;
    int32_t c = getTile(x, y);
    return !Tile::isBlocking(c, *this) && Tile::unpackEvent(c) == 0;
}

bool Area::_checkEvent(int x, int y) const { return !isEnemy(getTile(x, y)); }

// Stricter than canPlaceEvent: the four neighbours must not hold an enemy either, which keeps
// separate groups from touching. w and h are the map size in tiles and stop the test at the far
// edges.
bool Area::checkEvent(int x, int y, int w, int h) const {
    if (x == startX() && y == startY()) return false;
    int32_t c = getTile(x, y);
    if (Tile::isBlocking(c, *this) || Tile::unpackEvent(c) != 0) return false;
    if (x > 0 && !_checkEvent(x - 1, y)) return false;
    if (y > 0 && !_checkEvent(x, y - 1)) return false;
    if (x + 1 != w && !_checkEvent(x + 1, y)) return false;
    if (y + 1 != h && !_checkEvent(x, y + 1)) return false;
    return true;
}

bool Area::containsPos(const std::vector<int>& list, int x, int y) {
    // The list is flat, x then y, so it is walked in pairs; the k + 1 test also copes with an
    // empty list.
    for (size_t k = 0; k + 1 < list.size(); k += 2)
        if (list[k] == x && list[k + 1] == y) return true;
    return false;
}

// Lays the group out as a random chain, each member beside the one before it, which is what
// removeEvent later follows. The cells are all chosen before the first is written, so a failure
// leaves the map unchanged. A group without members counts as placed.
bool Area::placeEnemyGroup(int x, int y, int g) {
    int W = getTileWidth(), H = getTileHeight();
    if (!checkEvent(x, y, W, H)) return false;
    int n = static_cast<int>(events->enemy_groups.at(g)->team.size());
    if (n < 1) return true;
    // Testing the last member's code is enough, as it is the group's highest.
    if (!Chunk::fitsEventByte(EventLayout::MEMBERS * g + n - 1)) return false;
    std::vector<int> chosen{x, y};
    while (static_cast<int>(chosen.size()) / 2 < n) {
        int px = chosen[chosen.size() - 2], py = chosen.back();
        std::vector<int> candidates;
        auto consider = [&](bool inside, int cx, int cy) {
            // The chosen cells are not on the map yet, so checkEvent cannot see them and
            // containsPos has to keep the chain from crossing itself.
            if (inside && checkEvent(cx, cy, W, H) && !containsPos(chosen, cx, cy)) {
                candidates.push_back(cx);
                candidates.push_back(cy);
            }
        };
        consider(px >= 1, px - 1, py);
        consider(py > 0, px, py - 1);
        consider(px < W - 1, px + 1, py);
        consider(py < H - 1, px, py + 1);
        int count = static_cast<int>(candidates.size()) / 2;
        // The chain has run into a dead end; it gives up without stepping back.
        if (count == 0) return false;
        int pick = static_cast<int>(std::floor(count * kit::Random::next()));
        chosen.push_back(candidates[2 * pick]);
        chosen.push_back(candidates[2 * pick + 1]);
    }
    for (int k = 0; k < n; ++k) placeEvent(chosen[2 * k], chosen[2 * k + 1], EventLayout::MEMBERS * g + k);
    return true;
}

bool Area::placeItem(int x, int y, int id) { return placeEvent(x, y, layout().firstItem() + id); }

bool Area::placeEquipment(int x, int y, int id) {
    auto l = layout();
    return placeEvent(x, y, l.firstItem() + l.items + id);
}

bool Area::placeBook(int x, int y, int id) {
    auto l = layout();
    return placeEvent(x, y, l.firstItem() + l.items + l.equipment + id);
}

bool Area::placeSign(int x, int y, int k) { return placeEvent(x, y, layout().firstSpecial() + k); }

bool Area::placeMisc(int x, int y, int m) { return placeEvent(x, y, layout().firstMisc() + m); }

// Takes what lies on the cell and answers its reward: an index running through items, equipment
// and books in turn, CHEST_REWARD, or NO_REWARD. With 3 items, r = 4 is the second piece of
// equipment, as prizeName reads it.
int Area::removeItem(int x, int y) {
    auto l = layout();
    // An empty cell gives -1 here and falls out at the next test along with the enemies.
    int code = Tile::unpackEvent(getTile(x, y)) - 1;
    if (code < l.firstItem()) return NO_REWARD;
    int r = code - l.firstItem();
    if (r < l.grounds()) {
        placeEvent(x, y, Chunk::NO_EVENT);
        return r;
    }
    if (r - l.grounds() == EventLayout::CHEST) {
        // A chest stays on the map as an opened one, so it cannot pay out twice.
        placeEvent(x, y, l.firstSpecial() + EventLayout::OPEN_CHEST);
        return CHEST_REWARD;
    }
    return NO_REWARD;
}

// Clears member k, then follows the chain in one direction (dir -1 or +1) through neighbouring
// cells. The first prize found beside a cleared member is taken and handed along, so later steps
// leave other prizes where they are.
int Area::removeEvent(int x, int y, int g, int k, int dir, int item) {
    int W = getTileWidth(), H = getTileHeight();
    placeEvent(x, y, Chunk::NO_EVENT);
    struct Step {
        bool inside;
        int x, y;
    };
    const Step around[] = {{x > 0, x - 1, y}, {y > 0, x, y - 1}, {x < W - 1, x + 1, y}, {y < H - 1, x, y + 1}};
    if (item == NO_REWARD) {
        for (const auto& s : around) {
            if (!s.inside) continue;
            int r = removeItem(s.x, s.y);
            if (r != NO_REWARD) {
                item = r;
                break;
            }
        }
    }
    int next = k + dir;
    // Member numbers end at 0 and MEMBERS - 1, which also bounds the recursion; a shorter group
    // stops when no neighbour holds the next number.
    if (next < 0 || next >= EventLayout::MEMBERS) return item;
    for (const auto& s : around)
        if (s.inside && isInGroup(getTile(s.x, s.y), g, next)) return removeEvent(s.x, s.y, g, next, dir, item);
    return item;
}

bool Area::isEnemy(int32_t cell) const {
    int b = Tile::unpackEvent(cell);
    return b >= 1 && b <= EventLayout::MEMBERS * groupCount();
}

bool Area::isInGroup(int32_t cell, int g, int k) const {
    return Tile::unpackEvent(cell) == EventLayout::MEMBERS * g + k + 1;
}

std::string Area::prizeName(int reward) {
    if (reward == CHEST_REWARD) return "Chest";
    // NO_REWARD becomes a huge unsigned number here, passes the three range tests and ends as
    // "Treasure".
    size_t r = static_cast<size_t>(reward);
    if (r < Item::list.size()) return Item::list[r].name;
    r -= Item::list.size();
    if (r < Equipment::list.size()) return Equipment::list[r]->name;
    r -= Equipment::list.size();
    if (r < Book::list.size()) return Book::list[r].name;
    return "Treasure";
}

} // namespace world
