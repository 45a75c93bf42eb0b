// The spell catalogue, the spell effects and their target rules, the spell damage
// formula and stun roll, and the out-of-battle uses.
#include "SpellFixture.h"
#include "kit/ByteArray.h"
#include "shell/Main.h"

namespace battle_test {
namespace {

using Lines = std::vector<std::string>;

// Writes one catalogue record in the order in which Spell::init reads it: two strings, then the
// numbers, of which only the image takes two bytes. The position is left at the end, so a caller
// that loads the result must set it back to 0 first.
kit::ByteArray spellRecord(const std::string& name, int type, int image, int mana, int recharge, int parentByte,
                           int target, int maxLevel) {
    kit::ByteArray b;
    b.writeUTF(name);
    b.writeUTF("about " + name);
    b.writeByte(type);
    b.writeShort(image);
    b.writeByte(mana);
    b.writeByte(recharge);
    b.writeByte(parentByte);
    b.writeByte(target);
    b.writeByte(maxLevel);
    return b;
}

TEST(SpellCatalogue, ReadsTheTreeAndWritesItBackByteForByte) {
    kit::ByteArray all;
    // The byte 0x80 has its top bit set and comes back as −128, and the image −2 survives its two
    // bytes, so both fields are read as signed.
    all.writeBytes(spellRecord("Convert", 0x80, -2, 1, 4, 0, 7, 3));
    all.writeBytes(spellRecord("Spark", 1, 5, 2, 3, 0, 7, 5));
    // The parent byte holds the parent's index in its low five bits and the needed level in the
    // top three: 0x41 is 2 × 32 + 1, and 0xE2 is 7 × 32 + 2.
    all.writeBytes(spellRecord("Bolt", 9, 6, 3, 3, 0x41, 7, 5));   // parent 1, needs level 2
    all.writeBytes(spellRecord("Storm", 9, 7, 5, 6, 0xE2, 10, 5)); // parent 2, needs level 7
    // Taken before loading, as the reference for the round trip: writing the loaded spells back
    // has to rebuild both halves of the parent byte and the signed fields exactly.
    const auto bytes = all.bytes();
    all.setPosition(0);
    skill::Spell::init(all);
    const auto& list = skill::Spell::list;
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].type, -128);
    EXPECT_EQ(list[0].image, -2);
    EXPECT_EQ(list[0].value, 2);
    EXPECT_EQ(list[2].parent, 1);
    EXPECT_EQ(list[2].p_level, 2);
    // A spell weighs twice its parent: Bolt's 4 doubles the 2 of Spark, and Storm's 8 doubles
    // Bolt's 4.
    EXPECT_EQ(list[2].value, 4);
    EXPECT_EQ(list[3].parent, 2);
    EXPECT_EQ(list[3].p_level, 7);
    EXPECT_EQ(list[3].value, 8);
    kit::ByteArray out;
    for (const auto& s : list) s.write(out);
    EXPECT_EQ(out.bytes(), bytes);
}

TEST(SpellCatalogue, AParentThatDoesNotComeFirstStopsLoading) {
    kit::ByteArray self = spellRecord("Loop", 0, 0, 1, 1, 0x00, 0, 1);
    // The first record, at index 0 with a parent byte of 0, is of a kind that loads in the test
    // above. The refusal comes from this one, which stands at index 1 and names index 1.
    self.writeBytes(spellRecord("Ouroboros", 0, 0, 1, 1, 0x01, 0, 1)); // names itself
    self.setPosition(0);
    EXPECT_THROW(skill::Spell::init(self), std::runtime_error);
    kit::ByteArray cut = spellRecord("Short", 0, 0, 1, 1, 0, 0, 1);
    // Dropping one byte removes the highest level, the last field, so the read runs out in the
    // middle of a record.
    cut.setLength(cut.length() - 1);
    cut.setPosition(0);
    EXPECT_THROW(skill::Spell::init(cut), kit::EOFError);
}

// Each spell names the one before it, so spell k weighs 2^k: spell 30 reaches 2^30
// and spell 31, one doubling further, holds at the largest 32-bit value.
TEST(SpellCatalogue, ADeepParentChainHoldsTheWeightAtTheLimit) {
    kit::ByteArray all;
    // Spells 0 and 1 both write a parent byte of 0, and from spell 2 on each names its
    // predecessor. The largest index written, 30, still fits in the five parent bits, so no record
    // asks for a level.
    for (int id = 0; id < 32; ++id) all.writeBytes(spellRecord("S" + std::to_string(id), 0, 0, 1, 1, std::max(0, id - 1), 0, 1));
    all.setPosition(0);
    skill::Spell::init(all);
    const auto& list = skill::Spell::list;
    ASSERT_EQ(list.size(), 32u);
    EXPECT_EQ(list[29].value, 1 << 29);
    EXPECT_EQ(list[30].value, 1 << 30);
    EXPECT_EQ(list[31].value, INT32_MAX);
}

class SpellEffects : public SpellTest {};

TEST_F(SpellEffects, CostsAndScoresNeedTheMana) {
    auto b = foe("B");
    const auto& spell = skill::Spell::list[11];
    // The second argument scales the wait: the catalogue's recharge of 3 times 24 gives 72, and
    // the maximum is set along with the running value.
    spell.handleCost(*player, 24);
    EXPECT_EQ(player->mp_deity, 10 - 2);
    EXPECT_EQ(player->recharge, 72);
    EXPECT_EQ(player->max_recharge, 72);
    // One below the cost of 2, so the spell cannot be paid.
    player->mp_deity = 1;
    // A stale target is planted on purpose: finding it null afterwards shows that getPriority
    // clears it even when it gives up with 0.
    skill::SpellPriority::target = b.get();
    EXPECT_EQ(spell.getPriority(*player, *battle), 0);
    EXPECT_EQ(skill::SpellPriority::target, nullptr);
}

// Strikes on B, the front of the side [B, C], with r = 0.5: the roll lands on the
// base; skill 4 against def 4. Single strikes leave C alone, team strikes hit both
// and a chain on the front hits it and the one behind it.
TEST_F(SpellEffects, StrikesScaleWithTheSpellLevelAndReachTheirTargets) {
    struct Case { int id; int level; int alignment; double bHp; int bStun; double cHp; int cStun; Lines lines; int draws; };
    // The log tells damage at ten times the health lost: 20 − 16 = 4 reads as 40. The base is
    // multiplied by level + 1, so level 1 doubles that 4 to 8, and alignment 0 raises it to 6.
    // Spell 25 at level 1 would deal 25.2, but the loss and the log stop at the 20 health B has. A
    // strike that both stuns and hurts takes two draws per target, which makes 4 for two enemies.
    const Case cases[] = {
        {11, 0, 1, 16, 0, 20, 0, {"Ilsa uses Sp11 on B.", "B is dealt 40 damage."}, 1},
        {11, 1, 1, 12, 0, 20, 0, {"Ilsa uses Sp11 on B.", "B is dealt 80 damage."}, 1},
        {11, 0, 0, 14, 0, 20, 0, {"Ilsa uses Sp11 on B.", "B is dealt 60 damage."}, 1},
        {3, 2, 1, 20, 18, 20, 0, {"Ilsa uses Sp3 on B.", "B is stunned."}, 1},
        {15, 0, 1, 20 - 9.8, 0, 20, 0, {"Ilsa uses Sp15 on B.", "B is dealt 98 damage."}, 1},
        {25, 0, 1, 20 - 12.6, 0, 20, 0, {"Ilsa uses Sp25 on B.", "B is dealt 126 damage."}, 1},
        {25, 1, 1, 0, 0, 20, 0, {"Ilsa uses Sp25 on B.", "B is dealt 200 damage.", "B has been defeated!"}, 1},
        // Team strikes: stun 2 × (L + 1) and damage 2.4 × (L + 1); damage alone 2.8 × (L + 1).
        {14, 0, 1, 20 - 2.4, 2, 20 - 2.4, 2,
         {"Ilsa uses Sp14.", "B is stunned.", "B is dealt 24 damage.", "C is stunned.", "C is dealt 24 damage."}, 4},
        {22, 2, 1, 20 - 8.4, 0, 20 - 8.4, 0, {"Ilsa uses Sp22.", "B is dealt 84 damage.", "C is dealt 84 damage."}, 2},
        // The chain halves its bases: stun 2 × (L + 1), damage 1.9 × (L + 1).
        {23, 1, 1, 20 - 3.8, 4, 20 - 3.8, 4,
         {"Ilsa uses Sp23.", "B is stunned.", "B is dealt 38 damage.", "C is stunned.", "C is dealt 38 damage."}, 4},
        {23, 0, 2, 20 - 1.9, 2, 20 - 1.9, 2,
         {"Ilsa uses Sp23.", "B is stunned.", "B is dealt 19 damage.", "C is stunned.", "C is dealt 19 damage."}, 4},
    };
    for (const auto& c : cases) {
        // Starts each row with a new battle, so wounds, stuns and the draw count are those of a
        // single cast.
        SetUp();
        auto b = foe("B");
        auto other = foe("C");
        player->spell_lvls[c.id] = c.level;
        player->alignment = c.alignment;
        EXPECT_TRUE(cast(c.id, b.get()));
        EXPECT_NEAR(b->hp(), c.bHp, 1e-4) << c.id;
        EXPECT_EQ(b->stunned, c.bStun) << c.id;
        EXPECT_NEAR(other->hp(), c.cHp, 1e-4) << c.id;
        EXPECT_EQ(other->stunned, c.cStun) << c.id;
        EXPECT_EQ(lastEntry(), c.lines) << c.id;
        EXPECT_EQ(Draws::count, c.draws) << c.id;
    }
}

TEST_F(SpellEffects, ChainsHitTheTargetThenItsNeighbours) {
    auto b = foe("B");
    auto c = foe("C");
    auto d = foe("D");
    // From the middle the chain takes C first, then B in front of it, then D behind it. D, the
    // last in line, has one neighbour, so the next cast hits two.
    EXPECT_TRUE(cast(19, c.get())); // 1.3 each
    EXPECT_EQ(lastEntry(), (Lines{"Ilsa uses Sp19.", "C is dealt 13 damage.", "B is dealt 13 damage.", "D is dealt 13 damage."}));
    EXPECT_TRUE(cast(19, d.get()));
    EXPECT_EQ(lastEntry(), (Lines{"Ilsa uses Sp19.", "D is dealt 13 damage.", "C is dealt 13 damage."}));
    // The local pointer b keeps the follower alive after it leaves the team, so the cast gets a
    // valid target that has no place in the line. It still counts as cast and strikes nobody.
    battle->team2.erase(battle->team2.begin());
    EXPECT_TRUE(cast(19, b.get())); // no longer in its team: only the entry
    EXPECT_EQ(lastEntry(), (Lines{"Ilsa uses Sp19."}));
}

TEST_F(SpellEffects, TeamStrikesSkipTheFallen) {
    auto b = foe("B");
    auto c = foe("C");
    // C stays in the team with 0 health, so the strike itself has to pass over it; it gets neither
    // a stun nor a log line.
    c->set_hp(0);
    EXPECT_TRUE(cast(7, b.get())); // stun 4 × (L + 1), no damage
    EXPECT_EQ(b->stunned, 4);
    EXPECT_EQ(c->stunned, 0);
    EXPECT_EQ(lastEntry(), (Lines{"Ilsa uses Sp7.", "B is stunned."}));
}

TEST_F(SpellEffects, SupportAndStatusSpells) {
    auto a = ally("A");
    auto m = ally("M");
    auto b = foe("B");
    // Without a pool there would be no room for the mana that spell 1 gives.
    a->max_mp = 10;
    // Nine casts follow at a cost of 2 each, more than the 10 mana the player starts with, and
    // none waits for the recharge. castSpell refuses for neither reason; the scoring is where a
    // lack of mana turns a spell down.
    EXPECT_TRUE(cast(1, a.get()));
    EXPECT_EQ(a->mp, 4); // mana 2 + 2 at level 0
    EXPECT_TRUE(cast(2, m.get()));
    EXPECT_EQ(battle->team1.front(), m);
    EXPECT_TRUE(cast(6, a.get()));
    EXPECT_EQ(a->hidden, 1);
    EXPECT_TRUE(cast(4, a.get()));
    EXPECT_EQ(a->hidden, 0);
    EXPECT_TRUE(cast(9, a.get())); // smoke screen hides the whole side
    EXPECT_EQ(a->hidden + m->hidden, 2);
    EXPECT_TRUE(cast(5, b.get()));
    EXPECT_EQ(battle->escape2, (FollowerList{b}));
    // The second cast succeeds but must not enter B in the escape list twice.
    EXPECT_TRUE(cast(5, b.get()));
    EXPECT_EQ(battle->escape2.size(), 1u);
    EXPECT_TRUE(cast(18, b.get()));
    EXPECT_LT(b->skl(), 4);
    EXPECT_LT(b->def(), 4);
    // Needs the lowering of the cast before it; both values have to return to exactly 4.
    EXPECT_TRUE(cast(16, b.get())); // restore takes the lowering back
    EXPECT_EQ(b->skl(), 4);
    EXPECT_EQ(lastEntry()[1], "All negative modifiers are removed from B.");
}

// Healing, raising and lowering on the side [A, F (fallen), M] against [B], with
// r = 0.5 and a caster of skill 4: a heal of amount a gives 8 × (4 / 8)^0.75 × a,
// a raise or cut of amount a moves SKL or DEF by a from 4.
TEST_F(SpellEffects, HealingAndStatSpellsTouchTheLivingOfTheTargetsSide) {
    struct Stats { double hp, skl, def; };
    struct Case { int id; int level; bool byEnemy; std::string target; Lines lines; Stats a, m, b; int draws; };
    // About 4.757 health for an amount of 1. Spell 10 heals 0.13 of it at level 0, or 0.618,
    // logged as 6; at level 2 it heals 0.39, or 1.855, which is rounded to 19 in the log.
    const double unit = 8 * std::pow(0.5, 0.75);
    // What a follower looks like when the spell passes it by: the 10 health set below and its
    // natural values.
    const Stats same{10, 4, 4};
    const Case cases[] = {
        {10, 0, false, "A", {"Ilsa uses Sp10 on A.", "A healed 6 health."}, {10 + 0.13 * unit, 4, 4}, same, same, 1},
        {10, 2, false, "B", {"Ilsa uses Sp10 on B.", "B healed 19 health."}, same, same, {10 + 0.39 * unit, 4, 4}, 1},
        {12, 0, false, "M",
         {"Ilsa uses Sp12 on M.", "A SKL boosted by 5.", "A DEF boosted by 5.", "M SKL boosted by 5.", "M DEF boosted by 5."},
         {10, 4.5, 4.5}, {10, 4.5, 4.5}, same, 4},
        {13, 1, false, "A", {"Ilsa uses Sp13.", "A healed 29 health.", "M healed 29 health."},
         {10 + 0.6 * unit, 4, 4}, {10 + 0.6 * unit, 4, 4}, same, 2},
        {20, 0, true, "A",
         {"Vorth uses Sp20.", "A SKL lowered by 6.", "A DEF lowered by 6.", "M SKL lowered by 6.", "M DEF lowered by 6."},
         {10, 3.4, 3.4}, {10, 3.4, 3.4}, same, 4},
        {20, 1, false, "B", {"Ilsa uses Sp20.", "B SKL lowered by 12.", "B DEF lowered by 12."}, same, same, {10, 2.8, 2.8}, 2},
    };
    for (const auto& c : cases) {
        SetUp();
        auto a = ally("A");
        auto fallen = ally("F");
        auto m = ally("M");
        auto b = foe("B");
        // Half of the 20 health leaves room for the heals, so none is cut off at the maximum.
        for (auto* f : {a.get(), m.get(), b.get()}) f->set_hp(10);
        fallen->set_hp(0);
        Deity& caster = c.byEnemy ? *enemy : *player;
        caster.spell_lvls[c.id] = c.level;
        // The side is that of the target, not of the caster: the player's heal aimed at B helps an
        // enemy, and spell 12 aimed at M raises A as well.
        EXPECT_TRUE(cast(c.id, find(c.target).get(), &caster));
        EXPECT_EQ(lastEntry(), c.lines) << c.id;
        // The fallen one must keep 0 health and its natural values in every row. It costs no draw
        // either: a raise takes two draws for each living follower, one for SKL and one for DEF,
        // hence 4 for A and M.
        const std::pair<Follower*, Stats> want[] = {{a.get(), c.a}, {m.get(), c.m}, {b.get(), c.b}, {fallen.get(), {0, 4, 4}}};
        for (const auto& [f, stats] : want) {
            EXPECT_NEAR(f->hp(), stats.hp, 1e-4) << c.id << " " << f->name;
            EXPECT_NEAR(f->skl(), stats.skl, 1e-4) << c.id << " " << f->name;
            EXPECT_NEAR(f->def(), stats.def, 1e-4) << c.id << " " << f->name;
        }
        EXPECT_EQ(Draws::count, c.draws) << c.id;
    }
}

TEST_F(SpellEffects, SacrificeStrikesTheOtherSideAndEndsTheTarget) {
    auto a = ally("A");
    auto b = foe("B");
    auto c = foe("C");
    // The target is on the caster's own side, while the damage goes to the whole opposing one. The
    // end of A is logged last, after the strikes.
    EXPECT_TRUE(cast(21, a.get()));
    EXPECT_EQ(a->hp(), 0);
    EXPECT_NEAR(b->hp(), 20 - 8.8, 1e-4);
    EXPECT_NEAR(c->hp(), 20 - 8.8, 1e-4);
    EXPECT_EQ(lastEntry().back(), "A is destroyed.");
}

TEST_F(SpellEffects, ReanimationAndRevival) {
    auto a = ally("A");
    auto fallen = ally("F");
    fallen->set_hp(0);
    player->spell_lvls[24] = 1;
    EXPECT_TRUE(cast(24, fallen.get()));
    // Reanimation changes the follower's type, fills its health and moves it to the front of its
    // team.
    EXPECT_EQ(fallen->type->id, 48);
    EXPECT_EQ(fallen->hp(), fallen->max_hp());
    EXPECT_EQ(battle->team1.front(), fallen);
    EXPECT_EQ(lastEntry()[1], "F is revived as a zombie.");
    // Felled again as a zombie, so the revival that follows also has to give back the type it had
    // before, 0.
    fallen->set_hp(0);
    player->spell_lvls[17] = 1;
    EXPECT_TRUE(cast(17, fallen.get()));
    EXPECT_EQ(fallen->type->id, 0);
    EXPECT_NEAR(fallen->hp(), 8 * std::pow(0.5, 0.75), 1e-4); // heal(1, skl 4)
}

TEST_F(SpellEffects, ReinforcementsComeFromTheReservesWhenPicked) {
    ally("A");
    // Made without joining the team, since it has to come in through the reserves.
    auto reserve = make(player, 0, "R");
    Main::player_reserves = {reserve};
    // The cast returns false because it merely opens the choice. Entry into the team, removal from
    // the reserves, payment and the log entry all wait for the callback.
    EXPECT_FALSE(cast(8, nullptr));
    ASSERT_TRUE(screen.pendingReserve);
    EXPECT_EQ(player->mp_deity, 10); // nothing paid at the cast
    screen.pendingReserve(reserve);
    EXPECT_EQ(battle->team1.back(), reserve);
    EXPECT_TRUE(Main::player_reserves.empty());
    EXPECT_EQ(reserve->nextTurn, reserve->getPriority());
    EXPECT_EQ(player->mp_deity, 8);
    EXPECT_EQ(player->recharge, 24 * 3);
    EXPECT_EQ(lastEntry(), (Lines{"Ilsa uses Sp8.", "R has entered the battle."}));

    while (battle->team1.size() < 6) ally("X");
    // Emptied so that the check below can tell a new request from the old one: with six in the
    // team the cast stops at a message and asks for no reserve.
    screen.pendingReserve = nullptr;
    EXPECT_FALSE(cast(8, nullptr));
    EXPECT_FALSE(screen.pendingReserve);
    EXPECT_EQ(screen.shown.back(), "Your active party is full! @30");
    Main::player_reserves.clear();
}

TEST_F(SpellEffects, OutsideBattleTheFourSpellsRefuseWhenThereIsNothingToDo) {
    auto f = make(player, 0, "F");
    Main::player_team = {f};
    const auto& spells = skill::Spell::list;
    // These two refuse because F, the whole team, is at full health.
    EXPECT_FALSE(skill::SpellFunc::heal_nb(spells[10], *player, *f));
    EXPECT_FALSE(skill::SpellFunc::divine_blessing_nb(spells[13], *player, *f));
    EXPECT_FALSE(skill::SpellFunc::recharge_nb(spells[1], *player, *f)); // no mana pool to fill
    // A wound gives the heal something to do, just as the pool of 10 below does for the recharge,
    // so the same calls now succeed.
    f->set_hp(5);
    EXPECT_TRUE(skill::SpellFunc::heal_nb(spells[10], *player, *f));
    EXPECT_GT(f->hp(), 5);
    f->max_mp = 10;
    EXPECT_TRUE(skill::SpellFunc::recharge_nb(spells[1], *player, *f));
    EXPECT_EQ(f->mp, 4);
    f->set_hp(0);
    player->spell_lvls[17] = 1; // revival heals by the spell level itself
    EXPECT_TRUE(skill::SpellFunc::revive_nb(spells[17], *player, *f));
    EXPECT_GT(f->hp(), 0);
    // The team list is static and would hand F on to the tests that follow.
    Main::player_team.clear();
}

} // namespace
} // namespace battle_test
