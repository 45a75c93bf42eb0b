#pragma once
// The shipped tile table and catalogue sizes for the puzzle rooms and the route search,
// a seeded random source, and the cave's event set a room borrows.
#include <gtest/gtest.h>

#include <memory>

#include "areagen/AreaGenFixture.h"
#include "harness/FreshRun.h"
#include "kit/Random.h"
#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Item.h"
#include "world/Events.h"
#include "world/quest/BlockPuzzle.h"

namespace openquest_test {

using world::EnemyGroup;
using world::Events;

// The shipped catalogues' sizes fix the event codes: 31 items, 42 weapons, 30 books.
constexpr int ITEMS = 31, EQUIPMENT = 42, BOOKS = 30;

struct TileTable : ::testing::Test {
    void SetUp() override {
        areagen_test::loadTiles();
        Item::list.assign(ITEMS, Item{});
        Equipment::list.assign(EQUIPMENT, std::make_shared<Equipment>());
        Book::list.assign(BOOKS, Book{});
        kit::Random::seed(7);
    }
    void TearDown() override { FreshRun::reset(); }
    static std::shared_ptr<Events> caveEvents() {
        auto events = std::make_shared<Events>();
        for (int g = 0; g < 4; ++g) events->enemy_groups.push_back(std::make_shared<EnemyGroup>());
        return events;
    }
    static std::shared_ptr<world::quest::BlockPuzzle> room(int ct = 0) {
        return std::make_shared<world::quest::BlockPuzzle>(caveEvents(), nullptr, nullptr, ct);
    }
};

} // namespace openquest_test
