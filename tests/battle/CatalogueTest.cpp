// The skill catalogue: records, the special skills, levels, waits and weights.
#include "BattleFixture.h"
#include <fstream>
#include <iterator>

#include "kit/ByteArray.h"
#include "skill/BattleLog.h"
#include "skill/Skill.h"
#include "skill/SkillPriority.h"

namespace battle_test {
namespace {

using skill::BattleLog;

// Tests the skill catalogue in two halves. The SkillCatalogue tests build records in memory, a
// name and a description followed by nine single bytes, pass them through Skill::init and compare
// the fields, the special ids and the bytes written back. The SkillRules tests use the fixture's
// ready-made catalogue instead, to check levels, waits, priorities and mana on real followers.
// Both halves change the static Skill::list, so neither may rely on what an earlier test left
// there.
kit::ByteArray record(const std::string& name, std::vector<int> nine, const std::string& desc = "d") {
    kit::ByteArray b;
    b.writeUTF(name);
    b.writeUTF(desc);
    for (int v : nine) b.writeByte(v);
    return b;
}

kit::ByteArray concat(std::initializer_list<kit::ByteArray> parts) {
    kit::ByteArray out;
    for (const auto& p : parts) out.writeBytes(p);
    // Writing leaves the position at the end, so it is rewound for init to read from the first
    // record.
    out.setPosition(0);
    return out;
}

class SkillCatalogue : public ::testing::Test {
protected:
    // The special ids are static and outlive a test. Zeroing them means that a value seen later
    // was found by init in this test.
    void SetUp() override { skill::Skill::NOTHING = skill::Skill::EVADE = skill::Skill::BLOCK = skill::Skill::REFLECT = skill::Skill::REGENERATE = 0; }
};

TEST_F(SkillCatalogue, ReadsSignedBytesAndFindsSpecialSkillsByExactName) {
    // The bytes are read as signed: 0xFF is -1, 0xFE is -2 and 0x80 is -128. In order they include
    // type, mana, value, recharge and weapon, with defense seventh and range last.
    auto bytes = concat({record("Strike", {0xFF, 2, 3, 4, 1, 5, 0x80, 7, 2}),
                         record("nothing", {0xFE, 0, 0, 4, 0, 0, 0, 0, 0}),
                         record("Evade", {0, 0, 0, 4, 0, 0, 0, 0, 0}),
                         record("Nothing", {0, 0, 0, 4, 0, 0, 0, 0, 0}),
                         record("Evade", {0, 0, 0, 4, 0, 0, 0, 0, 0})});
    skill::Skill::init(bytes);
    ASSERT_EQ(skill::Skill::list.size(), 5u);
    const auto& s = skill::Skill::list[0];
    EXPECT_EQ(s.type, skill::Skill::INHERIT);
    EXPECT_EQ(skill::Skill::list[1].type, skill::Skill::EQUIP);
    EXPECT_EQ(s.mana, 2);
    EXPECT_EQ(s.value, 3);
    EXPECT_EQ(s.recharge, 4);
    EXPECT_EQ(s.weapon, 1);
    EXPECT_EQ(s.defense, -128);
    EXPECT_EQ(s.range, 2);
    EXPECT_EQ(skill::Skill::list[4].id, 4);
    EXPECT_EQ(skill::Skill::NOTHING, 3); // "nothing" in lower case is an ordinary skill
    EXPECT_EQ(skill::Skill::EVADE, 4);   // the later of two records wins
}

TEST_F(SkillCatalogue, EmptyDataGivesEmptyListAndShortRecordStopsLoading) {
    kit::ByteArray empty;
    skill::Skill::init(empty);
    EXPECT_TRUE(skill::Skill::list.empty());
    // Has eight bytes where a record needs nine, so reading the last one runs past the end and
    // throws.
    auto bytes = record("Cut", {0, 0, 0, 4, 0, 0, 0, 0});
    bytes.setPosition(0);
    EXPECT_THROW(skill::Skill::init(bytes), kit::EOFError);
}

TEST_F(SkillCatalogue, WriteIsTheInverseOfRead) {
    auto bytes = concat({record("Strike", {0xFF, 2, 3, 4, 1, 5, 0x80, 7, 2}, "Hits hard."),
                         record("Wait", {0, 0, 0, 9, 0, 0, 0, 0, 0})});
    // Copied before init so that the comparison does not depend on what reading does to the
    // buffer.
    const auto original = bytes.bytes();
    skill::Skill::init(bytes);
    kit::ByteArray out;
    for (const auto& s : skill::Skill::list) s.write(out);
    EXPECT_EQ(out.bytes(), original);
}

TEST_F(SkillCatalogue, RealCatalogueLoadsWhenBuilt) {
    // The path is relative, so the test finds the file only when run from the directory that holds
    // data; otherwise it is skipped, not failed.
    std::ifstream in("data/skills", std::ios::binary);
    if (!in) GTEST_SKIP() << "data/skills not built";
    kit::ByteArray data(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
    skill::Skill::init(data);
    // The effect ids run from 0 to 98, so a shorter catalogue would leave some of them without a
    // record.
    EXPECT_GE(skill::Skill::list.size(), 99u);
}

class SkillRules : public BattleTest {};

TEST_F(SkillRules, LevelTwoOnlyForLeadingSkillsAndNeverForNothing) {
    auto f = make(player);
    giveSkills(*f, {6, NOTHING, 17, 19});
    // Covers the first two slots: skill 6 in slot 0 reaches level 2, skill 17 in slot 2 does not,
    // and NOTHING stays at 1 although slot 1 is covered.
    f->skill_l2 = 2;
    EXPECT_EQ(skill::Skill::getSkillLevel(skill::Skill::list[6], *f), 2);
    EXPECT_EQ(skill::Skill::getSkillLevel(skill::Skill::list[NOTHING], *f), 1);
    EXPECT_EQ(skill::Skill::getSkillLevel(skill::Skill::list[17], *f), 1);
    f->skill_l2 = 0;
    EXPECT_EQ(skill::Skill::getSkillLevel(skill::Skill::list[6], *f), 1);
}

TEST_F(SkillRules, WaitScalesWithTheSelectedWeapon) {
    auto f = make(player, 0, "", 0);
    // A reference into the shared list, so the changes below alter the catalogue itself until the
    // next SetUp rebuilds it.
    auto& s = skill::Skill::list[0]; // a melee weapon skill
    s.recharge = 5;
    f->melee = {weapon(50, "Dagger", false, 0, 1, 2, 0)};
    EXPECT_EQ(s.getRecharge(*f), 3); // ceil(0.25 × 2 × 5)
    s.recharge = 3;
    // 0.25 × 2 × 3 = 1.5, rounded up to 2. By the same formula a weapon with recharge 4 would
    // leave the wait unchanged.
    EXPECT_EQ(s.getRecharge(*f), 2);
    EXPECT_EQ(skill::Skill::list[6].getRecharge(*f), 4); // no weapon: its own recharge
}

TEST_F(SkillRules, PriorityExplainsZeroWeights) {
    auto a = ally("A");
    foe("B");
    // A new kind, so setting its power does not change the catalogue entry that B also uses.
    a->type = kind(60, "Mage", {0, -1});
    a->type->power = FollowerType::ARCANE;
    a->mp = 1;
    auto& costly = skill::Skill::list[6];
    costly.mana = 2;
    skill::SkillPriority::target = a.get();
    EXPECT_EQ(costly.getPriority(*battle, battle->team1, 0), 0);
    EXPECT_EQ(a->notification, Follower::NO_MANA);
    // The call clears target even when it ends early for lack of mana (1 held, 2 needed).
    EXPECT_EQ(skill::SkillPriority::target, nullptr);

    // A zero score from a position at or past the skill's range: out of range.
    a->notification = 0;
    battle->team2[0]->set_hp(0); // nothing to hit
    auto& ranged = skill::Skill::list[17];
    ranged.range = 1;
    // Moves A from index 0 to index 1, which is no longer below the range of 1.
    battle->team1.insert(battle->team1.begin(), make(player, 0, "Front"));
    EXPECT_EQ(ranged.getPriority(*battle, battle->team1, 1), 0);
    EXPECT_EQ(a->notification, Follower::OUT_OF_RANGE);
    a->notification = 0;
    // With range 0 the same zero score leaves no notification, so 0 does not act as a limit.
    ranged.range = 0;
    EXPECT_EQ(ranged.getPriority(*battle, battle->team1, 1), 0);
    EXPECT_EQ(a->notification, 0);
}

TEST_F(SkillRules, UsingASkillPaysItsManaFirst) {
    auto a = ally("A");
    auto b = foe("B");
    a->type = kind(60, "Mage", {0, -1});
    a->type->power = FollowerType::ARCANE;
    a->max_mp = a->mp = 5;
    skill::Skill::list[4].mana = 3; // a passive skill: nothing but the price
    use(4, b.get());
    EXPECT_EQ(a->mp, 2);
    EXPECT_TRUE(BattleLog::log->empty());
}

} // namespace
} // namespace battle_test
