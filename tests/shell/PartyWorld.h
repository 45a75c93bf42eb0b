#pragma once
// The player's side of a game on a running controller, in a folder of its own: the
// small core world, items that know their ids, three books' worth of catalogue and
// three spells. Tests of the party and of a game's state stand on it.
#include <memory>

#include "ShellStage.h"
#include "core/CoreFixture.h"
#include "model/Book.h"
#include "model/Item.h"
#include "skill/Spell.h"

struct PartyWorld : core_test::CoreTest {
    ShellStage shell;

    void SetUp() override {
        CoreTest::SetUp();
        Item::list.assign(Item::USE_COUNT, Item{});
        for (int i = 0; i < Item::USE_COUNT; ++i) Item::list[i].id = i;
        Book::list.assign(4, Book{});
        skill::Spell::list.assign(3, skill::Spell());
    }
};
