// What the road's hands take from the bag to keep a follower in a story fight: a
// Soulstone for the strongest of the fallen first, else a cure for the most hurt below a
// third of its health, those that cost the deity no wait before the one that heals most;
// nothing for a follower the deity's Heal can still look after, nor from an empty bag;
// and a Grape for a caster that stands idle out of its own mana.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BattleItems.h"
#include "InventoryItems.h"
#include "battle/BattleFixture.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "skill/Skill.h"

namespace {

using namespace inventory_items;

constexpr int NONE = -1;
constexpr size_t ITEMS = 31;  // rows of the item catalogue

class BattleItemsTest : public battle_test::BattleTest {
protected:
    // An ally with that share of its hit points left (0: fallen) and that much of them.
    void member(const std::string& name, double share, double hp = 10) {
        FollowerPtr f = ally(name);
        f->set_max_hp(hp);
        f->set_hp(share * hp);
    }

    static void bag(const std::map<int, int>& held) {
        Main::item_list.assign(ITEMS, 0);
        for (auto [item, count] : held) Main::item_list.at(static_cast<size_t>(item)) = count;
    }
};

TEST_F(BattleItemsTest, KeepsTheFightsFollowersStandingWithWhatTheBagHolds) {
    struct Member {
        const char* name;
        double share, hp;
    };
    struct Case {
        const char* what;
        std::vector<Member> team;
        std::map<int, int> held;
        int item;
        const char* on;
    };
    const Case cases[] = {
        {"the fallen comes back before the low one is cured",
         {{"Low", 0.2, 10}, {"Fallen", 0, 10}}, {{SOULSTONE, 1}, {SALVE, 1}}, SOULSTONE, "Fallen"},
        {"of the fallen, the strongest", {{"Frail", 0, 8}, {"Sturdy", 0, 20}}, {{SOULSTONE, 1}}, SOULSTONE, "Sturdy"},
        {"with no Soulstone, the most hurt gets the cure that heals most",
         {{"Fallen", 0, 10}, {"Low", 0.3, 10}, {"Lower", 0.2, 10}}, {{APPLE, 3}, {SALVE, 1}}, SALVE, "Lower"},
        {"a cure that costs no wait first", {{"Low", 0.2, 10}}, {{ELIXIR, 1}, {APRICOT, 1}}, APRICOT, "Low"},
        {"an Apple when the bag holds nothing better", {{"Low", 0.2, 10}}, {{APPLE, 1}, {MEAT, 2}}, APPLE, "Low"},
        {"a follower at half is left to the deity's Heal", {{"Hurt", 0.5, 10}}, {{SALVE, 1}}, NONE, nullptr},
        {"an empty bag", {{"Low", 0.1, 10}, {"Fallen", 0, 10}}, {}, NONE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        battle->team1.clear();
        for (const Member& m : c.team) member(m.name, m.share, m.hp);
        bag(c.held);
        const battle_items::Rescue chosen = battle_items::rescue(*battle);
        EXPECT_EQ(chosen.item, c.item);
        if (c.on) {
            ASSERT_NE(chosen.follower, nullptr);
            EXPECT_EQ(chosen.follower->name, c.on);
        }
    }
}

TEST_F(BattleItemsTest, FeedsAGrapeToACasterStandingIdleOutOfItsOwnMana) {
    constexpr int CASTER = 4, FIGHTER = 5;  // kinds that pay their skills from their own mana, and that pay nothing
    constexpr int CHEAP = 10, DEAR = 11;    // skills of 1 and 3 mana
    FollowerType::list[CASTER]->power = FollowerType::ARCANE;
    FollowerType::list[FIGHTER]->power = FollowerType::MARTIAL;
    skill::Skill::list[CHEAP].mana = 1;
    skill::Skill::list[DEAR].mana = 3;
    struct Member {
        const char* name;
        int kind, mp;
        std::vector<int32_t> skills;
        double share = 1;
    };
    struct Case {
        const char* what;
        std::vector<Member> team;
        int grapes;
        const char* on;
    };
    const Case cases[] = {
        {"a caster that can pay none of its skills", {{"Fighter", FIGHTER, 0, {CHEAP}}, {"Sprite", CASTER, 0, {CHEAP, DEAR}}}, 5, "Sprite"},
        {"of two idle casters, the emptiest", {{"Dry", CASTER, 2, {DEAR}}, {"Drier", CASTER, 0, {DEAR}}}, 5, "Drier"},
        {"a caster that can still pay its cheaper skill", {{"Sprite", CASTER, 1, {CHEAP, DEAR}}}, 5, nullptr},
        {"a caster whose skills cost nothing", {{"Sprite", CASTER, 0, {1}}}, 5, nullptr},
        {"a fallen caster", {{"Sprite", CASTER, 0, {CHEAP}, 0}}, 5, nullptr},
        {"no Grape in the bag", {{"Sprite", CASTER, 0, {CHEAP}}}, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        battle->team1.clear();
        for (const Member& m : c.team) {
            FollowerPtr f = ally(m.name, m.kind);
            giveSkills(*f, m.skills);
            f->max_mp = 4;
            f->mp = m.mp;
            f->set_hp(m.share * f->max_hp());
        }
        bag({{GRAPE, c.grapes}});
        const Follower* fed = battle_items::outOfMana(*battle);
        if (!c.on) {
            EXPECT_EQ(fed, nullptr);
            continue;
        }
        ASSERT_NE(fed, nullptr);
        EXPECT_EQ(fed->name, c.on);
    }
}

} // namespace
