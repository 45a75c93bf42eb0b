/*
 * Checks the rules a follower kind carries: stat growth, the experience curve, its text form, the
 * binary record, the difficulty rating and the stat chart. Records are written to a byte array,
 * rewound and read back, with the id passed in by the caller because it is not stored. Ids from
 * 131 up are designed kinds, whose records also hold a look and are validated on reading. The
 * kinds live in the static FollowerType::list, where a designed kind's index matches its id, so
 * dropping and restoring them must keep their order. Charts are cached by id.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CoreFixture.h"
#include "kit/BitmapData.h"
#include "skill/Skill.h"

using namespace core_test;

namespace {

class FollowerTypeTest : public CoreTest {};

TEST_F(FollowerTypeTest, StatsGrowWithLevelAndBonuses) {
    // Expected values follow base * (1 + level / 10) + bonus / 20, and defence has a fixed 3 on
    // top. Row two gives 10 * 2 + 30 / 20 = 21.5 for health. Mana is floored: 3 * 4.9 = 14.7
    // becomes 14.
    struct Case { int level, add_hp, add_mp, add_skl, add_def, kindMp; double maxHp; int maxMp; double skl, def; };
    // Kind: hp 10, skl 8, def 4.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 3, 10, 3, 8, 7},
        {10, 30, 0, 0, 0, 3, 21.5, 6, 16, 11},
        {39, 0, 0, 10, 20, 3, 49, 14, 39.7, 3 + 4 * 4.9 + 1},
        {0, 0, 100, 0, 0, 0, 10, 0, 8, 7},   // a kind without mana stays at 0
        {0, 0, 100, 0, 0, 1, 10, 6, 8, 7},   // floor(1 + 5)
    };
    for (const Case& c : cases) {
        auto k = kind(3, {STRIKE}, 10, c.kindMp, 8, 4);
        Follower f(deity(), k, -1);
        f.level = c.level;
        f.add_hp = c.add_hp;
        f.add_mp = c.add_mp;
        f.add_skl = c.add_skl;
        f.add_def = c.add_def;
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_DOUBLE_EQ(k->getMaxHP(f), c.maxHp);
        EXPECT_EQ(k->getMaxMP(f), c.maxMp);
        EXPECT_DOUBLE_EQ(k->getSKL(f), c.skl);
        EXPECT_DOUBLE_EQ(k->getDEF(f), c.def);
    }
}

TEST_F(FollowerTypeTest, ExperienceCurveFollowsDifficultyAndAlignments) {
    struct Case { int difficulty, kindAlign, deityAlign; bool noDeity; std::vector<int> thresholds; };
    const Case cases[] = {
        {1, 1, 1, false, {1, 3, 6, 11, 17, 26}},
        {6, 1, 1, false, {9, 23, 41, 68, 105, 156}},
        {3, 2, 0, false, {}},                       // Good kind, Evil deity: k = floor(4.5) = 4
        {3, 2, 0, true, {}},                        // no deity counts as Neutral: k = 3
        {4, 0, 2, false, {}},                       // Evil kind, Good deity: k = 6
    };
    // Restates the curve independently of the class. For k = 1 and L = 0, 1.4 * 4 = 5.6 floors to
    // 5, and less 4 this is 1, the first number in the first row.
    auto threshold = [](int k, int L) { return static_cast<int>(std::floor(std::pow(1.4, L + 1) * k * 4)) - 4 * k; };
    for (const Case& c : cases) {
        auto k = kind(3, {STRIKE}, 10, 0, 8, 4, c.kindAlign, 0, c.difficulty);
        auto d = deity(c.deityAlign, 5);
        const Deity* dp = c.noDeity ? nullptr : d.get();
        int kk = static_cast<int>(std::floor(c.difficulty * FollowerType::expMod(c.kindAlign, c.noDeity ? 1 : c.deityAlign)));
        SCOPED_TRACE("difficulty " + std::to_string(c.difficulty));
        for (size_t L = 0; L < c.thresholds.size(); ++L)
            EXPECT_EQ(k->experienceToNextLevel(static_cast<int>(L), dp), c.thresholds[L]);
        // Stops at 38 because 39 is the top level. At each threshold the total must give the next
        // level and one point less must not, which ties the two functions together as inverses for
        // these values of k.
        for (int L = 0; L < 39; ++L) {
            int t = k->experienceToNextLevel(L, dp);
            ASSERT_EQ(t, threshold(kk, L));
            EXPECT_EQ(k->levelFromExperience(t, dp), L + 1) << "L=" << L;
            EXPECT_EQ(k->levelFromExperience(t - 1, dp), L) << "L=" << L;
        }
        EXPECT_EQ(k->levelFromExperience(0, dp), 0);
        EXPECT_EQ(k->levelFromExperience(2000000000, dp), FollowerType::MAX_LEVEL);
    }
    EXPECT_EQ(kind(3, {STRIKE}, 10, 0, 8, 4, 2, 0, 3)->experienceToNextLevel(0, deity(0).get()), 6);  // k = 4
}

TEST_F(FollowerTypeTest, CurveQuirksAtTheEdges) {
    // The two floors of the curve disagree at a rare total: 95 is the k = 25 threshold of
    // level 1 yet still gives level 1.
    auto k25 = kind(3, {STRIKE}, 10, 0, 8, 4, 1, 0, 25);
    // On paper 1.4 * 1.4 * 100 is 196, which would give 96. In floating point the product falls
    // just short of 196, floors to 195 and gives 95. The way back from 95 sees 195 / 100 = 1.95,
    // less than 1.96, and so stays at level 1.
    EXPECT_EQ(k25->experienceToNextLevel(1, nullptr), 95);
    EXPECT_EQ(k25->levelFromExperience(95, nullptr), 1);
    EXPECT_EQ(k25->levelFromExperience(96, nullptr), 2);
    // Difficulty 0: every threshold is 0 and every total is the top level.
    auto k0 = kind(3, {STRIKE}, 10, 0, 8, 4, 1, 0, 0);
    EXPECT_EQ(k0->experienceToNextLevel(7, nullptr), 0);
    EXPECT_EQ(k0->levelFromExperience(0, nullptr), 39);
    // A negative difficulty yields no level above 0 and no undefined arithmetic.
    auto kneg = kind(3, {STRIKE}, 10, 0, 8, 4, 1, 0, -2);
    EXPECT_EQ(kneg->levelFromExperience(50, nullptr), 0);
}

TEST_F(FollowerTypeTest, ExpModIsOneAndAHalfOnlyAcrossEvilAndGood) {
    EXPECT_EQ(FollowerType::expMod(0, 2), 1.5);
    EXPECT_EQ(FollowerType::expMod(2, 0), 1.5);
    for (auto [a, b] : {std::pair{0, 1}, {1, 2}, {2, 2}, {0, 0}}) EXPECT_EQ(FollowerType::expMod(a, b), 1.0);
}

TEST_F(FollowerTypeTest, TextForm) {
    // The number in the text is the id plus one, so id 4 prints as #5. A second type of -1 means
    // there is none, and the slash goes with it.
    auto k = kind(4, {STRIKE, SHOOT, EVADE, FIREBALL}, 10, 0, 8, 4, 0, 1);
    k->name = "Imp";
    k->desc = "X";
    k->types = {1, 6};
    EXPECT_EQ(k->toString(), "Imp #5: Fire/Dark Evil Arcane {Strike, Shoot, Evade, Fireball} X");
    k->types = {1, -1};
    EXPECT_EQ(k->toString(), "Imp #5: Fire Evil Arcane {Strike, Shoot, Evade, Fireball} X");
}

// ---- records and designed kinds ----

std::shared_ptr<FollowerType> designedKind(int id, const std::string& name, int difficulty) {
    // hp 10, mp 0, skl 10, def 10 with four worthless skills rates 2.
    auto k = makeKind(id, name, {NOTHING, NOTHING, NOTHING, NOTHING}, 10, 0, 10, 10, 1, 1, difficulty);
    // Reading rejects a designed kind unless its rareness is four times its difficulty and its
    // stored difficulty equals the computed one. With the default difficulty argument of 2 passed
    // by callers, this helper yields a kind that passes.
    k->rareness = 4 * difficulty;
    k->image = CustomFollower(5, 7);
    return k;
}

TEST_F(FollowerTypeTest, ComputeDifficultyMatchesWorkedExamples) {
    auto plain = makeKind(131, "Plain", {NOTHING, NOTHING, NOTHING, NOTHING}, 10, 0, 10, 10);
    for (int power : {0, 1, 2}) {
        plain->power = power;
        EXPECT_EQ(plain->computeDifficulty(), 2);
    }
    skill::Skill::list.push_back(makeSkill(11, "A", 0, 2, 3, 4, 0, 0));
    skill::Skill::list.push_back(makeSkill(12, "B", 0, 0, 2, 4, 0, 0));
    skill::Skill::list.push_back(makeSkill(13, "C", 0, 1, 1, 4, 0, 0));
    auto rich = makeKind(131, "Rich", {11, 12, 13, NOTHING}, 20, 10, 15, 10, 1, 1);
    EXPECT_EQ(rich->computeDifficulty(), 9);
    // Only the power changes here, and the rating rises from 9 to 11. The plain kind above rates 2
    // under each power tried, as it has no skill of worth.
    rich->power = FollowerType::MARTIAL;
    EXPECT_EQ(rich->computeDifficulty(), 11);
}

TEST_F(FollowerTypeTest, RecordRoundTripsAndPacksFlags) {
    auto k = makeKind(12, "Ash Wolf", {STRIKE, SHOOT, EVADE, FIREBALL}, 14, 2, 9, -3, 2, 2);
    k->types = {1, 6};
    k->warrior = true;
    kit::ByteArray b;
    k->write(b);
    // The fixed part takes 21 bytes and the two texts add their own length. The negative defence
    // in this kind also shows that base values are read back signed.
    EXPECT_EQ(b.length(), 21u + k->name.size() + k->desc.size());
    b.setPosition(0);
    auto back = FollowerType::read(b, 12);
    EXPECT_TRUE(back->equals(*k));
    EXPECT_EQ(b.bytesAvailable(), 0u);

    // 0xD2: bits 7, 6, 4, 1 -> warrior, alignment 2, power 2; written back as 0x92.
    kit::ByteArray packed = bytesOf({0, 0, 0, 0, 0, -1, 0xD2, 0, 0, 0, 0, 0, 0, 0, 0, 3, 12, 10, 0, 8, 4});
    auto p = FollowerType::read(packed, 7);
    EXPECT_TRUE(p->warrior);
    EXPECT_EQ(p->alignment, 2);
    EXPECT_EQ(p->power, 2);
    kit::ByteArray out;
    // Bit 6 feeds no field, so it is lost on writing: 0xD2 less 0x40 is 0x92. Reading and writing
    // a record therefore need not reproduce it byte for byte.
    p->write(out);
    EXPECT_EQ(out[6], 0x92);
}

TEST_F(FollowerTypeTest, DesignedKindsCarryTheirLookAndAreValidated) {
    auto good = designedKind(131, "Dune Sprite", 2);
    kit::ByteArray b;
    good->write(b);
    // The look adds 8 bytes to the 21 of a fixed kind's record.
    EXPECT_EQ(b.length(), 29u + good->name.size() + good->desc.size());

    // The same bytes read as a fixed kind take no look and no check, and stop 8 bytes early.
    b.setPosition(0);
    auto fixed = FollowerType::read(b, 130);
    EXPECT_FALSE(fixed->image.has_value());
    EXPECT_EQ(b.bytesAvailable(), 8u);

    b.setPosition(0);
    auto back = FollowerType::read(b, 131);
    ASSERT_TRUE(back->image.has_value());
    EXPECT_TRUE(back->equals(*good));
}

TEST_F(FollowerTypeTest, InvalidDesignedKindsAreMadeHarmless) {
    // Each row breaks a rule for designed kinds. The record still reads without an exception: base
    // values and skills are replaced by harmless ones, while name, look, difficulty and rareness
    // stay as stored.
    struct Case { const char* why; int difficulty, rareness; std::vector<int> skills; int hp; };
    const Case cases[] = {
        {"difficulty above 7", 8, 32, {NOTHING, NOTHING, NOTHING, NOTHING}, 60},
        {"rareness not 4x", 2, 9, {NOTHING, NOTHING, NOTHING, NOTHING}, 10},
        {"stored difficulty differs", 3, 12, {NOTHING, NOTHING, NOTHING, NOTHING}, 10},
        {"negative base value", 2, 8, {NOTHING, NOTHING, NOTHING, NOTHING}, -5},
        {"skill outside the catalogue", 2, 8, {NOTHING, 500, NOTHING, NOTHING}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto k = designedKind(131, "Gloam", c.difficulty);
        k->rareness = c.rareness;
        k->skills = c.skills;
        k->hp = c.hp;
        kit::ByteArray b;
        k->write(b);
        b.setPosition(0);
        auto r = FollowerType::read(b, 131);
        EXPECT_EQ(std::vector<int>({r->hp, r->mp, r->skl, r->def}), std::vector<int>({1, 0, 1, 1}));
        EXPECT_EQ(r->skills, std::vector<int>(4, NOTHING));
        EXPECT_EQ(r->difficulty, c.difficulty);
        EXPECT_EQ(r->rareness, c.rareness);
        EXPECT_EQ(r->name, "Gloam");
        EXPECT_TRUE(r->image.has_value());

        // Its stat chart holds only numbers: four worthless skills make no 0/0.
        for (double g : r->createStatChart(true)->grades.corners()) EXPECT_TRUE(std::isfinite(g));
        // Passing true bypasses the cache. These rows reuse id 131 and the cache is keyed by id,
        // so a cached chart could belong to an earlier row.
        for (auto [x, y] : r->createStatChart(true)->polygon()) {
            EXPECT_TRUE(std::isfinite(x));
            EXPECT_TRUE(std::isfinite(y));
        }
    }
}

TEST_F(FollowerTypeTest, RecordCutShortThrowsAtEveryLength) {
    auto k = designedKind(131, "Moth", 2);
    kit::ByteArray whole;
    k->write(whole);
    // Runs through the lengths short of the whole record, so a cut inside the look at the end must
    // throw as well.
    for (size_t n = 0; n < whole.length(); ++n) {
        kit::ByteArray cut(std::vector<uint8_t>(whole.bytes().begin(), whole.bytes().begin() + n));
        EXPECT_THROW(FollowerType::read(cut, 131), kit::EOFError) << n;
    }
}

TEST_F(FollowerTypeTest, InitReadsRecordsUntilTheEnd) {
    kit::ByteArray b;
    for (int i = 0; i < 3; ++i) makeKind(i, "K" + std::to_string(i), {STRIKE, 0, 0, 0})->write(b);
    b.setPosition(0);
    // There is no record count: reading goes on until the bytes run out, and ids are given by
    // position from 0. An empty input leaves an empty list, replacing what was there.
    FollowerType::init(b);
    ASSERT_EQ(FollowerType::list.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(FollowerType::list[i]->id, i);
    kit::ByteArray empty;
    FollowerType::init(empty);
    EXPECT_TRUE(FollowerType::list.empty());
}

TEST_F(FollowerTypeTest, DuplicateNamesAndLooksAreReported) {
    auto t = designedKind(0, "Imp", 2);
    FollowerType::list[4]->name = "imp";
    EXPECT_FALSE(FollowerType::checkDuplicate(*t, {}).has_value());  // names compare case-sensitively

    auto sameLook = designedKind(131, "Other", 2);
    FollowerType::list.push_back(sameLook);
    EXPECT_EQ(FollowerType::checkDuplicate(*t, {}),
              "Imp looks the same as Other. Please change Imp's appearance.");

    auto lab = designedKind(131, "Imp", 2);
    lab->image = CustomFollower(1, 1);
    sameLook->name = "Imp";  // a name clash with the same kind comes before the look
    EXPECT_EQ(FollowerType::checkDuplicate(*t, {lab}),
              "The name \"Imp\" is already in use. Please choose another name.");
    // With sameLook gone from the list, only lab can still clash. This shows that the kinds passed
    // as second argument are searched along with the list.
    FollowerType::list.pop_back();
    EXPECT_EQ(FollowerType::checkDuplicate(*t, {lab}),
              "The name \"Imp\" is already in use. Please choose another name.");
}

TEST_F(FollowerTypeTest, DesignedPartIsDroppedAndRestoredWhole) {
    EXPECT_TRUE(FollowerType::resetStore().empty());
    EXPECT_EQ(FollowerType::list.size(), 131u);
    auto a = designedKind(131, "A", 2), b = designedKind(132, "B", 2);
    FollowerType::list.push_back(a);
    FollowerType::list.push_back(b);
    auto chart = b->createStatChart();
    EXPECT_EQ(b->createStatChart(), chart);               // cached
    EXPECT_NE(b->createStatChart(true), chart);           // bypassed
    ASSERT_TRUE(chart->picture());
    EXPECT_EQ(chart->picture()->width(), StatChart::WIDTH);
    EXPECT_EQ(chart->picture()->height(), StatChart::HEIGHT);
    auto stored = FollowerType::resetStore();
    // Kinds are taken off the end, so the store holds them last first. restore has to add them
    // back in reverse, or b would land at index 131 and ids would no longer match positions.
    EXPECT_EQ(stored, (std::vector<FollowerType::Ptr>{b, a}));
    EXPECT_EQ(FollowerType::stat_cache.count(132), 0u);   // dropped kinds lose their charts
    FollowerType::restore(stored);
    EXPECT_TRUE(stored.empty());
    ASSERT_EQ(FollowerType::list.size(), 133u);
    EXPECT_EQ(FollowerType::list[131], a);
    EXPECT_EQ(FollowerType::list[132], b);
}

TEST_F(FollowerTypeTest, StatChartGrades) {
    // Strike (offense 3, defense 1, recharge 4), Shoot (offense 2, recharge 6),
    // Evade (recharge 4), Fireball (offense 4, mana 3, value 5, range 7, recharge 6).
    auto k = kind(9, {STRIKE, SHOOT, EVADE, FIREBALL}, 10, 4, 8, 4);
    StatGrades g = k->statGrades();
    double s = 8 * 0.125;
    // Skill strength is weighted by slot, 1 for the first, 0.75 for the second and 0.25 for the
    // fourth. With s = 1 this is (3 + 1.5 + 1) / 17, about 0.32.
    EXPECT_DOUBLE_EQ(g.offense, std::min(1.0, (3 + 2 * 0.75 + 4 * 0.25) * s / 17));
    EXPECT_DOUBLE_EQ(g.defence, 4 * 0.125 * (10 + 1) / 22);
    double M = 3 * 5 * 0.25, V = 4 + 3 * 0.75 + 5 * 0.25;
    EXPECT_DOUBLE_EQ(g.magic, std::min(1.0, s * (4 * 0.25 + M / V) / 7));
    EXPECT_DOUBLE_EQ(g.range, 0);  // the fourth skill's range does not count
    // The recharges 4, 6, 4 and 6 average 5, so the grade is (10 - 5 - 2) / 5 = 0.6; shorter
    // recharge means a higher grade.
    EXPECT_DOUBLE_EQ(g.speed, ((10 - 0.25 * 20) - 2) / 5);

    auto zero = kind(10, {BOLT, NOTHING, NOTHING, NOTHING}, 10, 0, 0, 4);
    EXPECT_EQ(zero->statGrades().offense, 0);
    EXPECT_EQ(zero->statGrades().support, 0);
    // The total of 12 averages 3, and (10 - 3 - 2) / 5 reaches a full grade of 1.
    EXPECT_DOUBLE_EQ(zero->statGrades().speed, ((10 - 0.25 * (4 + 12 - 4)) - 2) / 5);  // support -4 speeds up

    std::vector<double> list = FollowerType::list[7]->draw(3, 4);
    EXPECT_EQ(list, (std::vector<double>{3, 4, 59}));
}

}  // namespace
