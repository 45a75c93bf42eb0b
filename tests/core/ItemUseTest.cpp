/*
 * Uses items by id on a follower, on the player's team or on the enemies in a battle, and checks
 * the effect, the log lines and whether the item was spent. Item::use returns false when it would
 * change nothing, and the caller then keeps the item and the log gains no entry. The items work
 * through global state: Main::player, Main::player_team, the controller behind Main::instance and
 * the battle log. The fixture therefore sets up a controller and opens a log before each test.
 * Stats are in points, while the log prints health at ten per point.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "kit/Random.h"
#include "model/Item.h"
#include "skill/BattleLog.h"
#include "ui/DialogBox.h"

using namespace core_test;

namespace {

class ItemUseTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        controller = std::make_shared<Main>();
        controller->inner = std::make_shared<kit::Sprite>();
        // Main::instance is a plain pointer and owns nothing, so the controller member must keep
        // the object alive for the length of the test. Its inner sprite is where message boxes end
        // up.
        Main::instance = controller.get();
        skill::BattleLog::newLog();
        f = std::make_shared<Follower>(Main::player, kind(3, {STRIKE}, 20, 6, 8, 4, 1, FollowerType::ARCANE), 5);
        f->name = "Tam";
    }
    void TearDown() override {
        controller.reset();
        CoreTest::TearDown();
    }

    // Texts of the message boxes shown over the view, oldest first.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (int i = 0; i < controller->inner->numChildren(); ++i)
            if (auto* box = dynamic_cast<ui::DialogBox*>(controller->inner->getChildAt(i))) texts.push_back(box->getText());
        return texts;
    }
    std::shared_ptr<Main> controller;

    // Sets nothing but the id, so the outcome rests on the id, the target and global state.
    static bool use(int id, Follower* target) {
        Item it;
        it.id = id;
        return it.use(target);
    }
    // Flattens the log into titles, each followed by its lines indented by two spaces. The log
    // must be open, since the optional is dereferenced.
    static std::vector<std::string> logLines() {
        std::vector<std::string> lines;
        for (const auto& e : *skill::BattleLog::log) {
            lines.push_back(e.title);
            for (const auto& c : e.children) lines.push_back("  " + c);
        }
        return lines;
    }

    FollowerPtr f;
};

TEST_F(ItemUseTest, RestorativesRefuseWhenNothingIsMissing) {
    struct Case { int id; bool hpMissing, mpMissing, used; };
    const Case cases[] = {
        {0, false, true, false}, {0, true, false, true},     // apple: hit points
        {1, true, false, false}, {1, false, true, true},     // grape: mana
        {7, false, true, false}, {9, true, false, false},    // salve, draught
        {10, false, false, false}, {10, true, false, true}, {10, false, true, true},  // tonic: either
        {12, false, false, false}, {26, false, true, true},  // elixer, banana
        {27, false, true, false}, {28, true, false, false},  // apricot, pear
    };
    for (const Case& c : cases) {
        f->fullHeal();
        if (c.hpMissing) f->set_hp(1);
        if (c.mpMissing) f->mp = 0;
        // A fresh log per row lets an empty log prove that this very item wrote nothing.
        skill::BattleLog::newLog();
        EXPECT_EQ(use(c.id, f.get()), c.used) << "item " << c.id;
        EXPECT_EQ(skill::BattleLog::log->empty(), !c.used) << "item " << c.id;
    }
    EXPECT_FALSE(use(0, nullptr));  // a follower item without a follower is kept
}

TEST_F(ItemUseTest, RestorativeAmountsAndLines) {
    f->set_hp(f->max_hp() - 1);
    EXPECT_TRUE(use(0, f.get()));
    EXPECT_EQ(f->hp(), f->max_hp());
    // The line states the apple's full strength, 3 points shown as 30, although only one point was
    // missing and health stops at the maximum.
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Orla used an apple on Tam.", "  Tam healed 30 health."}));

    Follower five(Main::player, kind(4, {STRIKE}, 20, 5, 8, 4, 1, FollowerType::ARCANE), 0);
    five.mp = 0;
    EXPECT_TRUE(use(9, &five));
    EXPECT_EQ(five.mp, 3);  // floor(2.5 + 0.5)

    Follower noMana(Main::player, kind(5, {STRIKE}, 20), 0);
    noMana.set_hp(1);
    skill::BattleLog::newLog();
    EXPECT_TRUE(use(10, &noMana));
    ASSERT_EQ(skill::BattleLog::log->back().children.size(), 1u);
    EXPECT_NE(skill::BattleLog::log->back().children[0].find("and recharged 0 mana."), std::string::npos);
    noMana.fullHeal();
    // A maximum of 0 mana counts as full, so a follower without mana can use the tonic only when
    // health is missing.
    EXPECT_FALSE(use(10, &noMana));
}

TEST_F(ItemUseTest, StatusItems) {
    auto sheep = FollowerType::list[FollowerType::SHEEP];
    f->setType(sheep);
    f->stunned = 3;
    f->hidden = 2;
    EXPECT_TRUE(use(2, f.get()));  // strawberry keeps the transformation
    EXPECT_TRUE(f->isChanged());
    EXPECT_EQ(f->stunned, 0);
    f->hidden = 2;
    EXPECT_TRUE(use(3, f.get()));
    EXPECT_EQ(f->hidden, 0);

    f->set_hp(0);
    Main::player_team = {f};
    EXPECT_TRUE(use(11, f.get()));  // soulstone: changes back and revives at half health
    EXPECT_FALSE(f->isChanged());
    EXPECT_EQ(f->hp(), Follower::round(0.5 * f->max_hp()));

    double def = f->def(), skl = f->skl();
    skill::BattleLog::newLog();
    EXPECT_TRUE(use(4, f.get()));  // bones lower both values
    EXPECT_LT(f->def(), def);
    EXPECT_LT(f->skl(), skl);
    EXPECT_EQ(skill::BattleLog::log->size(), 1u);
    EXPECT_EQ(skill::BattleLog::log->front().children.size(), 2u);
}

TEST_F(ItemUseTest, TeamMealsSkipTheFallenAndTheHealthy) {
    auto a = std::make_shared<Follower>(Main::player, kind(4, {STRIKE}, 20), 0);
    auto b = std::make_shared<Follower>(Main::player, kind(5, {STRIKE}, 20), 0);
    a->set_hp(0);
    Main::player_team = {a, b};
    // Nobody can be helped: a has fallen and b is at full health. The fallen member's missing
    // health does not count as a reason to spend the meal.
    EXPECT_FALSE(use(5, nullptr));
    EXPECT_TRUE(skill::BattleLog::log->empty());
    b->set_hp(2);
    EXPECT_TRUE(use(5, nullptr));
    EXPECT_EQ(a->hp(), 0);
    EXPECT_EQ(b->hp(), 5);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Orla used meat.", "  Kind5 healed 30 health."}));
    EXPECT_TRUE(use(13, nullptr));
    EXPECT_EQ(b->hp(), b->max_hp());
}

TEST_F(ItemUseTest, PermanentStatItems) {
    double hp = f->hp(), maxHp = f->max_hp(), def = f->def(), skl = f->skl();
    int mp = f->mp;
    EXPECT_TRUE(use(14, f.get()));
    EXPECT_TRUE(use(15, f.get()));
    EXPECT_TRUE(use(16, f.get()));
    EXPECT_TRUE(use(17, f.get()));
    EXPECT_EQ(f->hp(), hp + 3);
    EXPECT_EQ(f->max_hp(), maxHp + 3);
    EXPECT_EQ(f->mp, mp + 2);
    EXPECT_EQ(f->def(), def + 2);
    EXPECT_EQ(f->skl(), skl + 2);
    // Three scales meet here. Item 14 adds 3 points of health, stores 3 * 20 = 60 in the bonus and
    // logs 30. The other three add 2 points each and store 40.
    EXPECT_EQ(std::vector<int>({f->add_hp, f->add_mp, f->add_skl, f->add_def}), std::vector<int>({60, 40, 40, 40}));
    EXPECT_EQ(skill::BattleLog::log->front().children[0], "Tam MAX HP permanently increased by 30.");
}

TEST_F(ItemUseTest, RunestoneGivesOneLevel) {
    int level = f->level, add = f->add_hp;
    Main::known_follower.clear();
    EXPECT_TRUE(use(18, f.get()));
    EXPECT_EQ(f->level, level + 1);
    EXPECT_EQ(f->add_hp, add);  // no growth bonus
    EXPECT_EQ(f->hp(), f->max_hp());
    // Levels count from 0 inside and from 1 on screen, so going from 5 to 6 is announced as LVL 7.
    EXPECT_EQ(messages(), std::vector<std::string>{"Tam reached LVL 7!"});
    ASSERT_GT(Main::known_follower.size(), 3u);
    EXPECT_EQ(Main::known_follower[3], static_cast<int>(f->skills.size()));

    Follower top(Main::player, kind(4, {STRIKE}), 39);
    EXPECT_TRUE(use(18, &top));  // at the cap: still used, no message
    EXPECT_EQ(top.level, 39);
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(ItemUseTest, ManaChargesNeedRoomInEitherPool) {
    Deity& d = *Main::player;
    EXPECT_FALSE(use(8, nullptr));
    d.mp_follower -= 1;
    EXPECT_TRUE(use(8, nullptr));
    EXPECT_TRUE(d.hasFullMana());
    d.mp_deity = 0;
    d.mp_follower = 0;
    EXPECT_TRUE(use(30, nullptr));
    EXPECT_EQ(d.mp_deity, d.max_deity);
    // The deity's own pool is filled first and what remains of the 15 goes to the follower pool.
    EXPECT_EQ(d.mp_follower, 15 - d.max_deity);
    EXPECT_EQ(skill::BattleLog::log->back().children[0], "Orla recharged 15 mana.");
}

TEST_F(ItemUseTest, RottenMeatStunsTheLivingEnemies) {
    EXPECT_FALSE(use(29, nullptr));  // not on the battle screen
    EXPECT_TRUE(skill::BattleLog::log->empty());

    auto shown = std::make_shared<Battle>(Main::player, deity(0, 5));
    Battle& battle = *shown;
    auto e1 = std::make_shared<Follower>(battle.enemy, kind(4, {STRIKE}), 0);
    auto e2 = std::make_shared<Follower>(battle.enemy, kind(5, {STRIKE}), 0);
    e2->set_hp(0);
    battle.team2 = {e1, e2};
    // The item finds the enemies through the view on screen, so the battle must be shown there
    // before the item can work.
    controller->setView(std::make_shared<BattleRenderer>(shown, BattleRenderer::FIELD, nullptr), false);
    for (double r : {0.0, 0.999}) {
        e1->stunned = 0;
        kit::Random::seed(r == 0.0 ? 1 : 2);
        EXPECT_TRUE(use(29, nullptr));
        // The length of the stun is random, so the test pins only its range, 5 to 7, under two
        // seeds. The reset to 0 above keeps an earlier stun from satisfying the lower bound.
        EXPECT_GE(e1->stunned, 5);
        EXPECT_LE(e1->stunned, 7);
        EXPECT_EQ(e2->stunned, 0);
    }
    e1->set_hp(0);
    skill::BattleLog::newLog();
    EXPECT_TRUE(use(29, nullptr));
    // With no enemy left standing the item is still spent, but its entry has no lines below the
    // title.
    EXPECT_EQ(logLines(), std::vector<std::string>{"Orla used rotten meat."});
}

TEST_F(ItemUseTest, ItemsWorkWithTheLogClosed) {
    skill::BattleLog::endLog();
    f->set_hp(1);
    EXPECT_TRUE(use(0, f.get()));
    EXPECT_TRUE(use(14, f.get()));
    // Using items must not open a log by itself.
    EXPECT_FALSE(skill::BattleLog::log.has_value());
}

}  // namespace
