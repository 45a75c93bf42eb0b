/*
 * Reads the tile table and translates between tile ids and the small values kept in a map cell. A
 * floor has seven bits and an upper layer eight, so a stored value leaves out the table sections
 * that its layer does not use. The section starts that read finds during init drive both
 * directions, so init must finish before any cell is packed or unpacked. Cells packed under one
 * table mean other tiles under a table with different starts.
 */
#include "world/Tile.h"

#include <string>

#include "effects/Waves.h"
#include "world/Area.h"

namespace world {

std::vector<std::shared_ptr<Tile>> Tile::list;
int Tile::UPPER_ST = -1, Tile::AUTOTILE_ST = -1, Tile::AUTOTILE_ANIM_ST = -1, Tile::AUTOTILE_UPPER_ST = -1,
    Tile::BRIDGE = -1, Tile::TORCH = -1, Tile::TORCH_OFF = -1;
std::shared_ptr<Tile> Tile::empty;

namespace {

constexpr int RECORD_SIZE = 3;
constexpr int BLOCKING_BIT = 0x80;
constexpr int LAYER_MASK = 0x7F;
constexpr uint32_t FLOOR_MASK = 0x7F;
constexpr int FLOOR_SHIFT = 24, SECOND_SHIFT = 16, FIRST_SHIFT = 8;

std::shared_ptr<Tile> makeTile(int id, int layer, bool blocking, int placement) {
    auto t = std::make_shared<Tile>();
    t->id = id;
    t->layer = layer;
    t->blocking = blocking;
    t->placement = placement;
    return t;
}

// The stored value of an upper tile id (1 up; 0 is "none").
uint32_t upperValue(int id) {
    // Upper autotiles are moved down to follow the plain upper tiles. With UPPER_ST 60,
    // AUTOTILE_ST 100 and AUTOTILE_UPPER_ST 130, id 60 is stored as 1 and id 132 as 43.
    int v = id < Tile::AUTOTILE_UPPER_ST ? id - Tile::UPPER_ST + 1
                                         : id - Tile::AUTOTILE_UPPER_ST + Tile::AUTOTILE_ST - Tile::UPPER_ST + 1;
    return static_cast<uint32_t>(v);
}

// The waves draw the animated autotiles without knowing the table: they are told where
// those start in the sheet whenever the table's section starts change.
void tellWavesTheAnimatedStart() { Waves::firstAnimatedBlock = Tile::AUTOTILE_ANIM_ST - Tile::AUTOTILE_ST; }

} // namespace

void Tile::reset() {
    list.clear();
    empty.reset();
    UPPER_ST = AUTOTILE_ST = AUTOTILE_ANIM_ST = AUTOTILE_UPPER_ST = BRIDGE = TORCH = TORCH_OFF = -1;
    tellWavesTheAnimatedStart();
}

void Tile::init(kit::ByteArray& bytes) {
    // read fills in only section starts that are still -1, so a reload has to clear the old ones
    // first.
    reset();
    try {
        for (int n = 0; bytes.bytesAvailable() > 0; ++n) list.push_back(read(bytes, n));
    } catch (...) {
        reset();  // no partial table is ever used
        throw;
    }
    tellWavesTheAnimatedStart();
    // The bridge is the first upper autotile; isBlocking relies on this to tell bridges from plain
    // upper tiles.
    BRIDGE = AUTOTILE_UPPER_ST;
    TORCH = static_cast<int>(list.size());
    list.push_back(makeTile(TORCH, 2, false, NORMAL));
    TORCH_OFF = TORCH + 1;
    list.push_back(makeTile(TORCH_OFF, 2, false, NORMAL));
    // The id just below UPPER_ST gives the stored value 0, which is how a cell marks an empty
    // upper layer.
    empty = makeTile(UPPER_ST - 1, 1, false, NORMAL);
}

std::shared_ptr<Tile> Tile::read(kit::ByteArray& bytes, int id) {
    if (bytes.bytesAvailable() < RECORD_SIZE)
        throw TileTableError("data/tiles: record " + std::to_string(id) + " is cut short");
    int b = bytes.readByte() & 0xFF;
    int placement = bytes.readByte();
    auto t = makeTile(id, b & LAYER_MASK, (b & BLOCKING_BIT) != 0, placement);
    // The first record of each kind sets its section start, so the table must keep its sections
    // together and in order: the packing sums assume it.
    if (UPPER_ST == -1 && t->layer != 0) UPPER_ST = id;
    int offset = bytes.readByte();
    if (placement == AUTOTILE || placement == AUTOTILE_ANIM) {
        if (AUTOTILE_ST == -1) AUTOTILE_ST = id;
        if (t->layer != 0 && AUTOTILE_UPPER_ST == -1) AUTOTILE_UPPER_ST = id;
        if (placement == AUTOTILE_ANIM && AUTOTILE_ANIM_ST == -1) AUTOTILE_ANIM_ST = id;
    }
    if (placement == REPLACE || placement == GLOW) {
        int linked = id + offset;
        // The offset has to lead back to an earlier record, as only those are in the list yet. At
        // id 50 an offset of -3 links to tile 47, while 0 or more throws.
        if (linked < 0 || linked >= id)
            throw TileTableError("data/tiles: record " + std::to_string(id) + " links to a tile not read yet");
        // This raw pointer does not own the overlay; it stays valid because init puts the returned
        // tile into the list.
        list[linked]->replace = t.get();
    }
    return t;
}

const Tile& Tile::at(int id) {
    if (id >= 0 && static_cast<size_t>(id) < list.size()) return *list[id];
    // With an empty table this throws std::out_of_range instead of answering a tile.
    return *list.at(0);
}

int Tile::unpackLower(int32_t cell) {
    int s = static_cast<int>((static_cast<uint32_t>(cell) >> FLOOR_SHIFT) & FLOOR_MASK);
    // Values from UPPER_ST up stand for floor autotiles: with starts 60 and 100, a stored 65 is id
    // 105.
    return s < UPPER_ST ? s : s + AUTOTILE_ST - UPPER_ST;
}

int Tile::unpackUpper(int32_t cell, bool second) {
    int s = static_cast<int>((static_cast<uint32_t>(cell) >> (second ? SECOND_SHIFT : FIRST_SHIFT)) & 0xFF);
    int v = UPPER_ST - 1 + s;
    // Undoes upperValue: with the starts 60, 100 and 130, a stored 43 gives 102, which moves up by
    // 30 to id 132.
    if (v >= AUTOTILE_ST) v += AUTOTILE_UPPER_ST - AUTOTILE_ST;
    return v >= UPPER_ST ? v : 0;
}

int Tile::unpack(int32_t cell) const {
    if (layer == 0) return unpackLower(cell);
    return unpackUpper(cell, layer == 2);
}

int32_t Tile::pack(int32_t cell) const {
    uint32_t c = static_cast<uint32_t>(cell);
    if (layer == 0) {
        uint32_t s = static_cast<uint32_t>(id < AUTOTILE_ST ? id : id - AUTOTILE_ST + UPPER_ST);
        // Replaces the whole top byte, so the explored bit is cleared along with the old floor;
        // both upper layers and the event stay.
        return static_cast<int32_t>((s << FLOOR_SHIFT) | (c & 0x00FFFFFFu));
    }
    uint32_t v = upperValue(id);
    if (layer == 2) return static_cast<int32_t>((c & 0xFF00FFFFu) | (v << SECOND_SHIFT));
    return static_cast<int32_t>((c & 0xFFFF00FFu) | (v << FIRST_SHIFT));
}

bool Tile::isBlockingSimple(int32_t cell) {
    // An empty upper layer reads as id 0, so tile 0 must not be blocking, or every cell with an
    // empty layer would block.
    return at(unpackUpper(cell, true)).blocking || at(unpackUpper(cell, false)).blocking ||
           at(unpackLower(cell)).blocking;
}

bool Tile::isBlocking(int32_t cell, const Area& area, bool ignoreEvents) {
    if (at(unpackUpper(cell, true)).blocking) return true;
    int first = unpackUpper(cell, false);
    if (at(first).blocking) return true;
    // A first upper tile from BRIDGE up makes a blocking floor passable; an empty layer is 0 and
    // leaves the floor's own flag in force.
    if (first < BRIDGE && at(unpackLower(cell)).blocking) return true;
    if (ignoreEvents) return false;
    // The area gets the raw event byte, code + 1, with 0 for no event.
    return area.isEventBlocking(unpackEvent(cell));
}

bool Tile::isBlockingObject(int32_t cell) {
    if (unpackUpper(cell, false) != 0) return true;
    if (at(unpackUpper(cell, true)).blocking) return true;
    const Tile& floor = at(unpackLower(cell));
    // Blocking floors of the two object placements still accept objects, unlike other blocking
    // floors.
    if (floor.blocking && floor.placement != AUTOTILE_OBJECTS && floor.placement != AUTOTILE_ANIM_OBJECTS)
        return true;
    return unpackEvent(cell) != 0;
}

} // namespace world
