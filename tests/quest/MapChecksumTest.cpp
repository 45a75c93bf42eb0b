// The walled maps drawn from one seed, pinned cell for cell by a checksum: tidying how a
// quest or the tomb dresses its map must keep every random draw and every tile where it was.
#include "QuestFixture.h"
#include "kit/Random.h"
#include "world/Tomb.h"
#include "world/quest/Quest.h"

namespace {

using world::Events;

using quest_test::QuestMapTest;

constexpr uint64_t SEED = 7;
constexpr int PINNED_GROUPS = 20;

// FNV-1a over the map's size and every cell (tiles, objects and events together).
uint64_t checksum(const world::Area& area) {
    uint64_t h = 14695981039346656037ULL;
    auto mix = [&h](uint32_t v) {
        for (int b = 0; b < 4; ++b) {
            h ^= (v >> (8 * b)) & 0xFF;
            h *= 1099511628211ULL;
        }
    };
    mix(static_cast<uint32_t>(area.getTileWidth()));
    mix(static_cast<uint32_t>(area.getTileHeight()));
    for (int y = 0; y < area.getTileHeight(); ++y)
        for (int x = 0; x < area.getTileWidth(); ++x) mix(static_cast<uint32_t>(area.getTile(x, y)));
    return h;
}

std::shared_ptr<world::Area> pinnedQuest(int id) {
    kit::Random::seed(SEED);
    return world::quest::Quest::create(id, quest_test::eventsWithGroups(PINNED_GROUPS));
}

std::shared_ptr<world::Area> pinnedTomb() {
    kit::Random::seed(SEED);
    auto area = std::make_shared<world::Tomb>(areagen_test::terrainOnly());
    area->build();
    return area;
}

struct Pinned {
    const char* name;
    std::function<std::shared_ptr<world::Area>()> make;
    uint64_t sum;
};

TEST_F(QuestMapTest, EveryWalledMapOfOneSeedKeepsItsChecksum) {
    const std::vector<Pinned> maps{
        {"puzzle cave", [] { return pinnedQuest(26); }, 18228139835279585543ULL},
        {"dark cave", [] { return pinnedQuest(39); }, 10094353218938370598ULL},
        {"volcano", [] { return pinnedQuest(40); }, 14501078703288285037ULL},
        {"catacombs", [] { return pinnedQuest(13); }, 11998625474535792168ULL},
        {"tomb before Death's Door", [] { return pinnedQuest(42); }, 6943114721939920534ULL},
        {"tomb", pinnedTomb, 12587112678048151732ULL},
    };
    for (const Pinned& map : maps) {
        SCOPED_TRACE(map.name);
        EXPECT_EQ(checksum(*map.make()), map.sum);
    }
}

} // namespace
