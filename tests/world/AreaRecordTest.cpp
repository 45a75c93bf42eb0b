// The area record in the saved game: rope point, enemy groups and every cell, written
// and read back, and cells of saves before version 15 converted on reading.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "core/CoreFixture.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "world/Area.h"
#include "world/Chunk.h"
#include "world/Events.h"
#include "world/Tile.h"

using namespace world_test;
using world::Tile;

namespace {

using AreaRecordTest = TileWorld<core_test::CoreTest>;

// An area of 16 by 4 chunks has 64 * 256 = 16384 cells of 4 bytes, which makes the 65536; the rope
// point's two 16-bit halves are the other 4.
TEST_F(AreaRecordTest, AnAreaComesBackCellForCell) {
    auto area = makeArea(16, 4, 0);
    kit::ByteArray empty;
    area->write(empty);
    EXPECT_EQ(empty.length(), 4u + 65536u) << "rope point and cells, no header";
    empty.setPosition(0);
    EXPECT_EQ(empty.readInt(), -1) << "the rope point (-1, -1) is FF FF FF FF";

    area = makeArea(3, 2, 2);
    area->events->enemy_groups[1]->team = {std::make_shared<Follower>(nullptr, FollowerType::list[7], 4)};
    // One coordinate set and one left at -1 show that each half comes back by itself, sign
    // included.
    area->ropeX = 40;
    area->ropeY = -1;
    // The last cell of 3 by 2 chunks of 16 by 16 cells, so the far corner of the record is covered
    // too.
    area->setTileMask(47, 31, Tile::setHidden(cellOf({PATH, BRIDGE, TORCH_OFF}, 200), false));
    area->placeEnemyGroup(10, 10, 1);
    kit::ByteArray bytes;
    area->write(bytes);
    bytes.setPosition(0);
    // The record holds no dimensions, so the reading area must be made with the same chunks and
    // groups beforehand.
    auto back = makeArea(3, 2, 2);
    back->read(bytes, 15);
    // Reading must use up exactly what was written, or whatever is read next from the same bytes
    // would start at the wrong place.
    EXPECT_EQ(bytes.bytesAvailable(), 0u);
    EXPECT_EQ(back->ropeX, 40);
    EXPECT_EQ(back->ropeY, -1);
    for (size_t i = 0; i < area->chunks.size(); ++i) EXPECT_EQ(back->chunks[i].tiles, area->chunks[i].tiles);
    ASSERT_EQ(back->events->enemy_groups[1]->team.size(), 1u);
    EXPECT_EQ(back->events->enemy_groups[1]->team[0]->type->id, 7);
    EXPECT_EQ(back->events->enemy_groups[1]->team[0]->level, 4);
}

TEST_F(AreaRecordTest, CellsOfOlderSavesAreConverted) {
    auto area = makeArea(1, 1, 2);  // 2 groups and 31 items: old event bytes from 38 on move up by 5
    // A cell with raw ids in its upper layers, as an old save may hold them.
    auto stored = [](int first, int second, int event) {
        // Sand fills the ground layer; the ids given go to layers 1 and 2, and 0 leaves a layer
        // empty.
        int32_t c = Tile::list[SAND]->pack(0);
        for (auto [id, layer] : {std::pair{first, 1}, std::pair{second, 2}}) {
            if (!id) continue;
            // A tile made by hand carries any id into any layer, whatever the table says of that
            // id.
            Tile t;
            t.id = id;
            t.layer = layer;
            c = t.pack(c);
        }
        return Tile::packEvent(c, event);
    };
    struct Case {
        const char* what;
        int32_t old, converted;
    };
    // Old and new ids overlap: BRIDGE is the arrow in an old save and the bridge in a new one.
    // Each id must therefore be converted once only; run twice, PATH - 1 would become BRIDGE and
    // then BRIDGE + 1. For events, 38 + 5 = 43 fits, while 252 + 5 = 257 exceeds 255, so the event
    // becomes 0 and the flower stays.
    const Case cases[] = {
        {"a plain cell stays", stored(0, 0, 0), stored(0, 0, 0)},
        {"the old bridge id becomes the bridge", stored(PATH - 1, 0, 0), stored(BRIDGE, 0, 0)},
        {"the old arrow id becomes the arrow", stored(BRIDGE, 0, 0), stored(BRIDGE + 1, 0, 0)},
        {"an old lit torch", stored(0, BRIDGE + 1, 0), stored(0, TORCH, 0)},
        {"an old unlit torch", stored(0, BRIDGE + 2, 0), stored(0, TORCH_OFF, 0)},
        {"an event below the bound stays", stored(0, 0, 37), stored(0, 0, 37)},
        {"an event at the bound moves up", stored(0, 0, 38), stored(0, 0, 43)},
        {"an event that would leave its byte is dropped", stored(FLOWER, 0, 252), stored(FLOWER, 0, 0)},
    };
    for (const auto& c : cases) {
        world::Chunk chunk(c.old);
        kit::ByteArray bytes;
        chunk.write(bytes);
        bytes.setPosition(0);
        world::Chunk v14;
        // The area is handed over because the bound for event bytes depends on its groups and
        // items.
        v14.read(bytes, *area, 14);
        EXPECT_EQ(v14.tiles[0], c.converted) << c.what;
        // The same bytes are read again as version 15, where even ids and events that version 14
        // would convert must stay; this time the last cell is checked instead of the first.
        bytes.setPosition(0);
        world::Chunk v15;
        v15.read(bytes, *area, 15);
        EXPECT_EQ(v15.tiles[255], c.old) << "version 15 is read as it stands: " << c.what;
    }
}

} // namespace
