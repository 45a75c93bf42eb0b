// The shipped catalogue files loaded by the game's own readers, the way the title
// screen loads them: skills first, so that everything naming a skill finds it.
#include "CatalogueFiles.h"

#include "model/Book.h"
#include "model/Equipment.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "skill/Skill.h"
#include "skill/Spell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// Reads one catalogue whole, insists it has bytes, hands it to a game reader and checks that the
// reader used up every byte. The fixture runs it for six catalogues before each test, filling the
// static lists that the tests then look through. The ASSERT leaves only this helper, so the
// remaining loads still run, but the test body is then skipped.
void load(const char* name, void (*init)(kit::ByteArray&)) {
    kit::ByteArray bytes = datatest::readFile(datatest::runFolder() + "/data/" + name);
    ASSERT_GT(bytes.length(), 0u) << name;
    init(bytes);
    // A reader that takes a field too few or too many per record would stop short of the end or
    // run out of step.
    EXPECT_EQ(bytes.bytesAvailable(), 0u) << name;
}

class GameReaders : public ::testing::Test {
protected:
    void SetUp() override {
        load("skills", skill::Skill::init);
        load("spells", skill::Spell::init);
        load("followers", FollowerType::init);
        load("equipment", Equipment::init);
        load("items", Item::init);
        load("books", Book::init);
    }
};

} // namespace

TEST_F(GameReaders, FindTheFiveSpecialSkillsOnDistinctPassiveIds) {
    ASSERT_EQ(skill::Skill::list.size(), 99u);
    const std::set<int> passive = {4, 7, 10, 30, 98};
    // Comparing sets proves distinctness too: if two names shared an id, this set would hold four
    // values and could not equal the five above.
    std::set<int> found = {skill::Skill::NOTHING, skill::Skill::EVADE, skill::Skill::BLOCK, skill::Skill::REFLECT,
                           skill::Skill::REGENERATE};
    EXPECT_EQ(found, passive);
    EXPECT_EQ(skill::Skill::list[skill::Skill::NOTHING].name, "Nothing");
}

TEST_F(GameReaders, DeriveSpellWeightsFromTheTree) {
    ASSERT_EQ(skill::Spell::list.size(), 26u);
    for (const skill::Spell& s : skill::Spell::list) {
        int depth = 0;
        // Spell 0 is the root and ends the walk, so a spell directly under it has depth 0 and
        // weight 2, its child 4 and its grandchild 8.
        for (int p = s.parent; p != 0; p = skill::Spell::list[p].parent) ++depth;
        EXPECT_EQ(s.value, 2 << depth) << s.name;
    }
}

TEST_F(GameReaders, GiveEveryFixedKindAFiniteStatChartAndATextForm) {
    ASSERT_EQ(FollowerType::list.size(), 131u);
    for (const auto& kind : FollowerType::list) {
        for (double g : kind->statGrades().corners()) EXPECT_TRUE(std::isfinite(g)) << kind->name;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(kind->toString().rfind(kind->name + " #", 0), 0u) << kind->toString();
        EXPECT_FALSE(kind->image.has_value()) << kind->name;
    }
}

TEST_F(GameReaders, ReadWeaponsItemsAndBooksWholeWithRealSkills) {
    ASSERT_EQ(Equipment::list.size(), 42u);
    EXPECT_FALSE(Equipment::list[0]->ranged);
    EXPECT_TRUE(Equipment::list[21]->ranged);
    ASSERT_EQ(Item::list.size(), 31u);
    EXPECT_EQ(Item::list[6].name, "Rope");
    ASSERT_EQ(Book::list.size(), 30u);
    // Both sides look the name up by b.skill, so the skills must be loaded for the text to come
    // out right.
    for (const Book& b : Book::list)
        EXPECT_EQ(b.getDesc(), "Teaches a follower " + skill::Skill::list[b.skill].name + ".") << b.name;
}
