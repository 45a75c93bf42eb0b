// The party tests' world: the core world with item, book and spell catalogues beside it.
#include "PartyWorld.h"

#include "model/Book.h"
#include "model/Item.h"
#include "skill/Spell.h"

namespace shell_test {

void PartyWorld::SetUp() {
    CoreTest::SetUp();
    Item::list.assign(Item::USE_COUNT, Item{});
    for (int i = 0; i < Item::USE_COUNT; ++i) Item::list[i].id = i;
    Book::list.assign(4, Book{});
    skill::Spell::list.assign(3, skill::Spell());
}

} // namespace shell_test
