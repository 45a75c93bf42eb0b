// The catalogue files the build compiled from assets/data, read back as the game reads
// them: every record whole, the counts the game relies on, and the ids that code names.
#include "CatalogueFiles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Fetches a compiled catalogue from the run folder for the record readers, whose results the tests
// check for counts, id ranges and links between records. An empty result is reported as a missing
// file but still returned, since a function with a return value cannot use ASSERT; the count check
// in the calling test then stops it. Each test reads its own copy, so no state is shared between
// them.
kit::ByteArray shipped(const std::string& name) {
    kit::ByteArray bytes = datatest::readFile(datatest::runFolder() + "/data/" + name);
    EXPECT_GT(bytes.length(), 0u) << "data/" << name << " is missing from the run folder";
    return bytes;
}

// Returns how many skills bear the name and leaves the last match in at. With no match at keeps
// the caller's value, so callers start it at -1, which is no valid id.
int countSpecial(const std::vector<datatest::SkillRecord>& skills, const std::string& name, int& at) {
    int n = 0;
    for (size_t i = 0; i < skills.size(); ++i)
        if (skills[i].name == name) ++n, at = int(i);
    return n;
}

} // namespace

TEST(ShippedData, SkillsHoldTheSpecialNamesOnPassiveIdsAndWeaponsOnWeaponIds) {
    auto skills = datatest::readSkills(shipped("skills"));
    ASSERT_EQ(skills.size(), 99u);
    const std::set<int> passive = {4, 7, 10, 30, 98};
    for (const char* name : {"Nothing", "Evade", "Block", "Reflect", "Regenerate"}) {
        int at = -1;
        EXPECT_EQ(countSpecial(skills, name, at), 1) << name;
        // Together with the count of one, this ties each name to one of the five passive ids,
        // without fixing which name has which id.
        EXPECT_TRUE(passive.count(at)) << name << " sits on " << at;
    }
    int reap = -1;
    EXPECT_EQ(countSpecial(skills, "Reap", reap), 1);
    for (int id : {0, 2, 41, 79}) EXPECT_EQ(skills[id].weapon, 1) << id;
    for (int id : {1, 3, 58, 88}) EXPECT_EQ(skills[id].weapon, 2) << id;
    for (int id : {0, 1, 2, 3}) EXPECT_EQ(skills[id].type, -2) << id;
}

TEST(ShippedData, SpellsFormTheTreeWithConvertAndReinforcementsInPlace) {
    auto spells = datatest::readSpells(shipped("spells"));
    ASSERT_EQ(spells.size(), 26u);
    EXPECT_EQ(spells[0].mana, 1);
    EXPECT_EQ(spells[0].target, 7);
    EXPECT_EQ(spells[8].target, 0);
    // A parent always has a lower id than its child, so a walk up the tree must reach 0 and cannot
    // loop. Spell 0 is left out because it is its own parent.
    for (size_t id = 1; id < spells.size(); ++id) EXPECT_LT(spells[id].parent, int(id)) << id;
    // Each f starts a block of eight ids. For f = 18, spells 20 and 21 hang from 18, 22 and 23
    // from 19, and 24 and 25 must have different parents; 25 is the last spell.
    for (int f : {2, 10, 18}) {
        EXPECT_EQ(spells[f + 2].parent, f);
        EXPECT_EQ(spells[f + 3].parent, f);
        EXPECT_EQ(spells[f + 4].parent, f + 1);
        EXPECT_EQ(spells[f + 5].parent, f + 1);
        EXPECT_NE(spells[f + 6].parent, spells[f + 7].parent);
    }
}

TEST(ShippedData, KindsAreCompleteAndSafeToLevel) {
    auto kinds = datatest::readKinds(shipped("followers"));
    ASSERT_EQ(kinds.size(), 131u);
    std::set<std::string> names;
    std::set<std::pair<int, int>> trialPairs;
    // The mana limit below comes to 6.85 times the base, so a base of 37 passes with 253.45 and 38
    // fails with 260.3.
    for (size_t id = 0; id < kinds.size(); ++id) {
        const datatest::KindRecord& k = kinds[id];
        // insert reports false for a name already in the set, so a duplicate fails here.
        EXPECT_TRUE(names.insert(k.name).second) << k.name;
        EXPECT_GE(k.difficulty, 1) << k.name;
        EXPECT_GE(k.rareness, 1) << k.name;
        // Mana is saved in one byte: level 39 gives 4.9 times the base plus 39 twentieths.
        EXPECT_LE(k.mp * 4.9 + k.mp * 39 / 20.0, 255.0) << k.name;
        for (int s : k.skills) EXPECT_TRUE(s >= 0 && s < 99) << k.name;
        // Gathers the distinct type pairs among kinds 0 to 92 with rareness up to 6. The order
        // within a pair counts, and at least six different pairs must remain.
        if (id <= 92 && k.rareness <= 6) trialPairs.insert({k.type1, k.type2});
    }
    // The first nine kinds come in threes by alignment: ids 0 to 2 have 2, ids 3 to 5 have 0 and
    // ids 6 to 8 have 1.
    for (int id = 0; id < 9; ++id) EXPECT_EQ(kinds[id].alignment(), id < 3 ? 2 : id < 6 ? 0 : 1) << id;
    EXPECT_GE(trialPairs.size(), 6u);
}

TEST(ShippedData, WeaponsItemsAndBooksKeepTheirIdsAndFitTheEventByte) {
    auto weapons = datatest::readWeapons(shipped("equipment"));
    auto items = datatest::readItems(shipped("items"));
    auto books = datatest::readBooks(shipped("books"));
    ASSERT_EQ(weapons.size(), 42u);
    for (size_t id = 0; id < weapons.size(); ++id) {
        // Ids split at 21: lower ones are melee and the rest ranged, so a weapon added in the
        // middle would shift the border.
        EXPECT_EQ(weapons[id].rangedByte, id >= 21 ? 1 : 0) << id;
        EXPECT_TRUE(weapons[id].projectile >= 0 && weapons[id].projectile <= 26) << id;
        EXPECT_GT(weapons[id].recharge, 0) << id;
    }
    ASSERT_EQ(items.size(), 31u);
    EXPECT_EQ(items[6].name, "Rope");
    EXPECT_EQ(items[11].target, 3);
    ASSERT_EQ(books.size(), 30u);
    for (const datatest::BookRecord& b : books) EXPECT_TRUE(b.skill >= 0 && b.skill < 99) << b.name;
    // The counts asserted above give 31 + 42 + 30 = 103, exactly the limit, so one more entry in
    // any of the three would break it.
    EXPECT_LE(items.size() + weapons.size() + books.size(), 103u);
}

TEST(ShippedData, TilesKeepTheirSectionsWithinTheCellBytes) {
    auto tiles = datatest::readTiles(shipped("tiles"));
    // The scan below finds the first id of each section from the layer and placement of the tiles.
    // A section that is not found stays at -1 and fails one of the distance checks.
    int upper = -1, autotile = -1, animated = -1, bridge = -1;
    for (int id = 0; id < int(tiles.size()); ++id) {
        const datatest::TileRecord& t = tiles[id];
        if (upper < 0 && t.layer != 0) upper = id;
        if (t.placement == 1 || t.placement == 3) {
            if (autotile < 0) autotile = id;
            if (t.layer != 0 && bridge < 0) bridge = id;
            if (t.placement == 3 && animated < 0) animated = id;
        }
    }
    ASSERT_GE(upper, 92);
    // These minimum lengths also fix the order of the sections. At their smallest, the sections
    // start at 92, 227, 251 and 256, and the table has 259 tiles.
    ASSERT_GE(autotile - upper, 135);
    ASSERT_GE(animated - autotile, 24);
    ASSERT_GE(bridge - animated, 5);
    ASSERT_GE(int(tiles.size()) - bridge, 3);
    // With those smallest starts the sums are 92 + 29 - 1 = 120 and 135 + 4 + 1 = 140, within 127
    // and 255.
    EXPECT_LE(upper + (bridge - autotile) - 1, 127);
    EXPECT_LE((autotile - upper) + (int(tiles.size()) + 1 - bridge) + 1, 255);
    EXPECT_FALSE(tiles[0].blocking);
    EXPECT_FALSE(tiles[46].blocking);
    EXPECT_FALSE(tiles[47].blocking);
    EXPECT_EQ(tiles[autotile + 17].placement, 2);
    EXPECT_EQ(tiles[autotile + 20].placement, 2);
    // No other kind of tile may sit between the first animated autotile and the first bridge.
    for (int a = animated; a < bridge; ++a) EXPECT_TRUE(tiles[a].blocking && tiles[a].placement == 3) << a;
    EXPECT_EQ(tiles[bridge].layer, 1);
    // This index exists because at least three tiles from the bridge on were asserted above.
    EXPECT_EQ(tiles[bridge + 1].layer, 1);
    EXPECT_FALSE(tiles[bridge].blocking);
}
