/*
 * Runs a map's decoration passes on a Location in one fixed order, driven by the weight tables in
 * the struct. The two factory functions fill those tables, and fields they leave out keep the
 * header's defaults, which switch the optional steps off.
 */
#include "world/Dressing.h"

#include "world/Location.h"

namespace world {

namespace {
constexpr int DRESSING_FLOOR = 1;
constexpr int VARIANT_OFFSET = 8, LATE_VARIANT_OFFSET = 6, OBJECT_OFFSET = 48, GRAVES_OFFSET = 71;

// A tile that counts as blocking while it lives; the flag is in the shared tile table, so
// it is put back however the passes end.
class BlockedWhile {
public:
    // A negative id leaves the pointer null, and both constructor and destructor then do nothing.
    // An id past the table's end throws from at().
    explicit BlockedWhile(int id) : tile(id < 0 ? nullptr : Tile::list.at(id).get()) {
        if (!tile) return;
        was = tile->blocking;
        tile->blocking = true;
    }
    ~BlockedWhile() {
        if (tile) tile->blocking = was;
    }
    // A copy would restore the flag a second time, possibly after someone else had changed it.
    BlockedWhile(const BlockedWhile&) = delete;
    BlockedWhile& operator=(const BlockedWhile&) = delete;

private:
    Tile* tile;
    bool was = false;
};
} // namespace

void Dressing::apply(Location& area) const {
    const Tile& ground = Tile::at(floor);
    area.drawFloor(ground, variants.weights, variants.first);
    area.drawFloor(ground, pools.weights, pools.first);
    {
        // The enclosing braces end the blocking before the path is replaced and the late variants
        // are drawn.
        BlockedWhile blocked(blockedForObjects);
        for (const Scatter& pass : objects) area.drawObjects(pass.weights, pass.first);
    }
    // Until here the lanes hold another tile than the ground, so the first variants and the pools
    // pass them by. Turned back now, they can still receive late variants.
    if (pathBack >= 0) area.replace(Tile::at(pathBack), ground);
    area.drawFloor(ground, lateVariants.weights, lateVariants.first);
}

Dressing Dressing::rockCave(int water, int path) {
    return {.floor = DRESSING_FLOOR,
            .variants = {{8, 1, 1, 1}, Tile::AUTOTILE_ST + VARIANT_OFFSET},
            .pools = {{8, 1}, water},
            .objects = {{{6, 1, 0.5}, Tile::UPPER_ST},
                        {{6, 1, 1, 2, 2, 0.25, 0.25, 0, 0, 2, 0, 0.25, 0, 0, 0, 2}, Tile::UPPER_ST + OBJECT_OFFSET}},
            .pathBack = path,
            .lateVariants = {{8, 4, 2}, Tile::AUTOTILE_ST + LATE_VARIANT_OFFSET}};
}

Dressing Dressing::tomb(int water) {
    return {.floor = DRESSING_FLOOR,
            .variants = {{8, 1, 1, 1, 1}, Tile::AUTOTILE_ST + VARIANT_OFFSET},
            .pools = {{8, 1}, water},
            .objects = {{{6, 1, 0.5}, DRESSING_FLOOR},
                        {{8, 1, 1, 1, 1, 0, 0, 0, 8, 1, 0, 0, 0, 0, 0, 1}, Tile::UPPER_ST + OBJECT_OFFSET},
                        {{8, 1, 1, 0, 0, 0.5, 0, 0.5, 0, 2, 0, 0, 0, 0.5, 0, 0, 0, 16}, Tile::UPPER_ST + GRAVES_OFFSET}},
            .lateVariants = {{8, 2, 2}, Tile::AUTOTILE_ST + LATE_VARIANT_OFFSET}};
}

} // namespace world
