// Damage types: the effectiveness table and how a skill's type code resolves.
#include "BattleFixture.h"
#include "model/EType.h"

namespace battle_test {
namespace {

// Row = attacking type, column = defending type, both in type order (Normal ... Shard).
TEST(ETypeTable, MatchesTheTypeChartCellByCell) {
    // A second copy of the table, written out by hand, so a deliberate change to a matchup has to
    // be made here too. Read it as chart[attacker][defender]: row Fire, column Ice is 2, while row
    // Ice, column Fire is 0.5.
    const double chart[EType::N_TYPE][EType::N_TYPE] = {
        /* Normal */ {  1,   1,   1,   1,   1,   1,   1,   1,   2,   1, 0.5,   1,   1,   1,   1, 0.5, 0.5},
        /* Fire   */ {  1,   1, 0.5, 0.5,   1,   1,   2,   1,   1,   1,   1,   1,   2,   2,   1,   1,   1},
        /* Water  */ {  1,   2,   1,   1,   1,   1,   1,   1,   1,   1,   2,   1, 0.5, 0.5,   1,   1,   1},
        /* Earth  */ {  1,   1,   1,   1, 0.5,   1,   1,   1, 0.5,   2,   1,   1, 0.5,   1,   1,   1,   1},
        /* Air    */ {  2,   1,   1, 0.5,   1,   1,   1, 0.5,   2,   1, 0.5,   1,   1,   1,   1,   1, 0.5},
        /* Holy   */ {0.5,   1,   1,   1,   1, 0.5,   2,   1,   1,   1,   1,   1, 0.5,   1,   2,   2,   1},
        /* Dark   */ {  2,   1,   1,   1,   1,   2, 0.5,   1, 0.5,   1,   1,   1,   2,   1,   1,   1,   1},
        /* Large  */ {  2,   1,   1,   1,   1,   1,   1,   2, 0.5,   1,   1,   1,   1,   1,   1, 0.5, 0.5},
        /* Small  */ {0.5,   1,   1,   1,   1,   1,   1,   1,   2,   1,   1,   1,   1,   1,   1, 0.5, 0.5},
        /* Bolt   */ {  1,   1,   2, 0.5,   2,   1,   1,   1,   1,   2,   2,   1,   1,   1,   1,   1,   1},
        /* Metal  */ {  1,   1,   1,   1, 0.5,   1,   1,   1,   1,   1,   2,   1,   2,   1,   1, 0.5, 0.5},
        /* Poison */ {  2,   1,   1,   1,   1,   1,   1,   2,   1,   1,   1,   1,   2,   1, 0.5, 0.5,   1},
        /* Plant  */ {  1, 0.5,   2,   2,   1,   1,   1,   1,   1,   1, 0.5,   2,   1,   1,   1,   1,   1},
        /* Ice    */ {  1, 0.5,   2,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1},
        /* Undead */ {  1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   2,   1,   1,   1, 0.5, 0.5},
        /* Ghost  */ {0.5,   1,   1,   1,   1, 0.5,   1, 0.5, 0.5,   1,   1,   1,   1,   1,   1,   2,   1},
        /* Shard  */ {  1,   1,   1,   1, 0.5,   1,   1,   1, 0.5,   1,   1,   1,   1,   1,   1,   1,   2},
    };
    // The sizes are asserted before any cell is read, so a table that is too short stops the test
    // instead of being indexed past its end.
    ASSERT_EQ(EType::damage_table.size(), static_cast<size_t>(EType::N_TYPE));
    for (int a = 0; a < EType::N_TYPE; ++a) {
        ASSERT_EQ(EType::damage_table[a].size(), static_cast<size_t>(EType::N_TYPE));
        // Exact comparison works because 0.5, 1 and 2 have exact binary forms.
        for (int d = 0; d < EType::N_TYPE; ++d)
            EXPECT_EQ(EType::getTypeMod(a, d), chart[a][d]) << EType::type_names[a] << " against " << EType::type_names[d];
    }
}

// The chart goes by position alone; these checks go through the named constants, so renumbering a
// constant fails here even if the table itself is unchanged.
TEST(ETypeTable, IsNotSymmetricAndNamesDifferFromConstants) {
    EXPECT_EQ(EType::getTypeMod(EType::FIRE, EType::ICE), 2);
    EXPECT_EQ(EType::getTypeMod(EType::ICE, EType::FIRE), 0.5);
    EXPECT_EQ(EType::getTypeMod(EType::NORMAL, EType::SMALL), 2);
    EXPECT_EQ(EType::getTypeMod(EType::SMALL, EType::NORMAL), 0.5);
    // A type against itself has no general rule: holy is halved, ghost is doubled.
    EXPECT_EQ(EType::getTypeMod(EType::HOLY, EType::HOLY), 0.5);
    EXPECT_EQ(EType::getTypeMod(EType::GHOST, EType::GHOST), 2);
    // The shown name can differ from the constant, so text should come from type_names and not
    // from the constant's spelling.
    EXPECT_EQ(EType::type_names[EType::LIGHTNING], "Bolt");
    EXPECT_EQ(EType::type_names[EType::CRYSTAL], "Shard");
}

TEST(ETypeTable, DefendersOutsideTheTypesGetNothing) {
    for (int t = 0; t < EType::N_TYPE; ++t) {
        // 17 is one past Shard, the last column, and -1 marks an empty second type. Both give 0,
        // not a neutral 1, so code that multiplies over a defender's types has to skip the empty
        // slot or the whole product becomes 0.
        EXPECT_EQ(EType::getTypeMod(t, 17), 0);
        EXPECT_EQ(EType::getTypeMod(t, -1), 0);
    }
}

TEST(ETypeMod, MultipliesBothTypesOfTheDefender) {
    // The modifiers of both types are multiplied: Normal against metal and ghost is 0.5 × 0.5 =
    // 0.25, and Fire against plant and water is 2 × 0.5 = 1. The first row shows that an empty
    // slot is skipped, since the result is 0.5 and not 0. In the last row a type listed twice
    // counts twice, 2 × 2 = 4.
    struct Case { int attack; std::vector<int32_t> types; double mod; };
    const Case cases[] = {
        {EType::NORMAL, {EType::METAL, -1}, 0.5},
        {EType::NORMAL, {EType::METAL, EType::GHOST}, 0.25},
        {EType::LIGHTNING, {EType::LIGHTNING, EType::WATER}, 4},
        {EType::FIRE, {EType::PLANT, EType::ICE}, 4},
        {EType::FIRE, {EType::WATER, EType::EARTH}, 0.25},
        {EType::FIRE, {EType::PLANT, EType::WATER}, 1},
        {EType::GHOST, {EType::GHOST, EType::GHOST}, 4},
    };
    for (const auto& c : cases) {
        auto k = kind(0, "k", c.types);
        EXPECT_EQ(EType::getMod(c.attack, *k), c.mod) << c.attack;
    }
}

class ETypeModifier : public BattleTest {};

TEST_F(ETypeModifier, OwnTypesCountEachAgainstEachDefenderType) {
    auto attacker = make(player);
    attacker->type = kind(9, "FirePlant", {EType::FIRE, EType::PLANT});
    auto water = kind(10, "Water", {EType::WATER, -1});
    // Code -1 stands for the attacker's own types. Fire against water gives 0.5 and plant against
    // water gives 2, so they cancel out to 1.
    EXPECT_EQ(EType::getModifier(-1, *attacker, *water), 0.5 * 2);
    auto plantIce = kind(11, "PlantIce", {EType::PLANT, EType::ICE});
    // Fire: 2 × 2, Plant: 1 × 1.
    EXPECT_EQ(EType::getModifier(-1, *attacker, *plantIce), 4);
}

TEST_F(ETypeModifier, WeaponTypeFollowsTheRangedFlag) {
    auto attacker = make(player);
    // The two weapons have types that water answers differently, fire with 0.5 and bolt with 2, so
    // the result reveals which weapon was consulted.
    attacker->melee = {weapon(40, "Torch", false, EType::FIRE, 2, 4, 0)};
    attacker->ranged = {weapon(41, "Bolt", true, EType::LIGHTNING, 2, 4, 0)};
    auto water = kind(10, "Water", {EType::WATER, -1});
    // Code -2 takes the type from the weapon: the melee one by default, the ranged one when the
    // last argument is true.
    EXPECT_EQ(EType::getModifier(-2, *attacker, *water), 0.5);
    EXPECT_EQ(EType::getModifier(-2, *attacker, *water, true), 2);
    EXPECT_EQ(EType::getModifier(EType::EARTH, *attacker, *water), 1); // a plain type ignores the attacker
}

} // namespace
} // namespace battle_test
