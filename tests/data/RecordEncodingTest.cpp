// The bytes datac writes for one row of each catalogue, compared with the record
// layouts the game reads.
#include "CatalogueFiles.h"
#include "DataFixture.h"

#include <gtest/gtest.h>

// Compiles the catalogues with three rows replaced by known ones, then checks single fields and
// raw bytes of the output. SetUp swaps the rows by their leading id and compiles; each test then
// fetches the compiled catalogue it needs and reads it back. A new fixture is built for each test,
// so no test sees another's data.
class RecordEncoding : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests expect these columns back as numbers: Large as 7, the dash as -1, Bite as
        // skill 6 and Nothing as skill 98.
        data.replaceLine("followers.txt", "3 |",
                         "3 | Test Brute | Large | - | Evil | Divine | yes | Bite | Nothing | Nothing | Nothing | 3 | 4 | 12 | 0 | 9 | 8 | A test.");
        data.replaceLine("equipment.txt", "1 |", "1 | Test Club | melee | Normal | 1 | 4 | 1 | 2.6 | 7 | 300 | A club.");
        data.replaceLine("books.txt", "3 |", "3 | Test Herbal | Mend | Holy, Water, Plant | Arcane, Divine | anyone | 80");
        ASSERT_EQ(data.compile(), 0) << data.messages();
    }
    datatest::DataFixture data;
};

TEST_F(RecordEncoding, KindPacksWarriorAlignmentAndPowerAndMarksASingleType) {
    kit::ByteArray bytes = data.compiled("followers");
    auto kinds = datatest::readKinds(bytes);
    ASSERT_EQ(kinds.size(), 131u);
    const datatest::KindRecord& k = kinds[3];
    EXPECT_EQ(k.name, "Test Brute");
    EXPECT_EQ(k.type1, 7);
    EXPECT_EQ(k.type2, -1);
    // Evil adds nothing, so the byte is 0x80 for the warrior plus 2 for Divine.
    EXPECT_EQ(k.packed, 0x82);  // warrior, Evil (0), Divine (2)
    EXPECT_EQ(k.skills[0], 6);
    EXPECT_EQ(k.skills[1], 98);
    EXPECT_EQ((std::vector<int>{k.difficulty, k.rareness, k.hp, k.mp, k.skl, k.def}),
              (std::vector<int>{3, 4, 12, 0, 9, 8}));
}

TEST_F(RecordEncoding, SkillTypesForWeaponAndOwnTypesAreNegativeBytes) {
    kit::ByteArray bytes = data.compiled("skills");
    // Record 0 is Strike: the type byte follows the two texts.
    size_t typeAt = 2 + bytes.readUTF().size();
    bytes.setPosition(typeAt);
    // Each text is a two-byte length and then its bytes, so the type sits at 2 + first length + 2
    // + second length. The position is set to the second text before it is read.
    typeAt += 2 + bytes.readUTF().size();
    // 0xFE read as a signed byte is -2.
    EXPECT_EQ(bytes[typeAt], 0xFE);
    auto skills = datatest::readSkills(data.compiled("skills"));
    EXPECT_EQ(skills[6].type, -1);  // Bite takes its user's types
}

TEST_F(RecordEncoding, SpellPacksItsParentLevelAboveItsParent) {
    auto spells = datatest::readSpells(data.compiled("spells"));
    ASSERT_EQ(spells.size(), 26u);
    EXPECT_EQ(spells[23].parent, 19);
    EXPECT_EQ(spells[23].parentLevel, 1);
    EXPECT_EQ(spells[0].parent, 0);
}

TEST_F(RecordEncoding, WeaponDamageIsAFloatAndCostASignedShort) {
    auto weapons = datatest::readWeapons(data.compiled("equipment"));
    EXPECT_EQ(weapons[1].name, "Test Club");
    // The f suffix matters: 2.6 as a double differs from the nearest float, and the comparison
    // would fail.
    EXPECT_EQ(weapons[1].damage, 2.6f);
    EXPECT_EQ(weapons[1].stun, 1);
    // 300 does not fit in one byte, which would keep only 44, so this value shows the wider field.
    EXPECT_EQ(weapons[1].cost, 300);
    EXPECT_EQ(weapons[21].rangedByte, 1);
}

TEST_F(RecordEncoding, BookMaskHoldsTypesPowersAndTheNonWarriorBit) {
    auto books = datatest::readBooks(data.compiled("books"));
    // The three types of the test book take bits 5, 2 and 12, its two powers bits 18 and 19, and
    // "anyone" adds bit 20 below. The whole mask is 4132 + 786432 + 1048576 = 1839140.
    int32_t types = (1 << 5) | (1 << 2) | (1 << 12);
    int32_t powers = (1 << 18) | (1 << 19);
    EXPECT_EQ(books[3].learners, types | powers | (1 << 20));
    EXPECT_EQ(books[3].skill, 11);
}

TEST_F(RecordEncoding, ReplaceTileStoresTheBackwardOffsetToItsTile) {
    auto tiles = datatest::readTiles(data.compiled("tiles"));
    // The top steps (UPPER_ST + 44) stand in for the top cliff edge (UPPER_ST + 33).
    const datatest::TileRecord& steps = tiles[92 + 44];
    EXPECT_EQ(steps.placement, 47);
    // The link is relative to the tile itself: 136 - 11 = 125, which is 92 + 33.
    EXPECT_EQ(steps.link, -11);
    EXPECT_FALSE(steps.blocking);
    EXPECT_TRUE(tiles[2].blocking);
    EXPECT_EQ(tiles[92 + 10].layer, 2);
}
