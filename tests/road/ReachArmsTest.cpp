// The weapons the road's hands give before a story fight: a follower that strikes from
// nowhere where it stands takes the weapon of longer reach that lets it, one it holds
// before one in the bag, one in the bag before one bought within the gold set aside, and
// followers that strike already, or that no weapon helps, are left as they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReachArms.h"
#include "battle/BattleFixture.h"
#include "model/Equipment.h"
#include "skill/Skill.h"

namespace {

constexpr int STRIKE = 0, BITE = 6;          // a skill of the melee weapon's reach, and one that reaches the front only
constexpr int FISTS = 0, POLE = 4, GLAIVE = 5;  // melee weapons of reach 1, 2 and 2 (the glaive the harder)
constexpr int PRICE = 100;

class ReachArmsTest : public battle_test::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        skill::Skill::list[BITE].range = 1;
        for (int id : {POLE, GLAIVE}) Equipment::list[id]->range = 2;
        Equipment::list[POLE]->damage = 3;
        Equipment::list[GLAIVE]->damage = 5;
    }

    FollowerPtr member(const std::string& name, int skill) {
        FollowerPtr f = make(player, 0, name);
        giveSkills(*f, {skill});
        return f;
    }

    static std::vector<int> bagOf(std::initializer_list<int> ids) {
        std::vector<int> bag(Equipment::list.size(), 0);
        for (int id : ids) ++bag[static_cast<size_t>(id)];
        return bag;
    }
};

TEST_F(ReachArmsTest, TheOneWhoStrikesFromNowhereTakesALongerWeapon) {
    struct Case {
        const char* what;
        std::vector<int> bag;
        std::vector<reach_arms::Offer> forSale;
        int budget;
        bool holdsPole;  // the second already holds a pole beside its fists
        int weapon;      // given to the second, -1 for none
        reach_arms::From from;
    };
    const Case cases[] = {
        {"a pole from the bag", bagOf({POLE}), {}, 0, false, POLE, reach_arms::From::Bag},
        {"the harder of two that reach as far", bagOf({POLE, GLAIVE}), {}, 0, false, GLAIVE, reach_arms::From::Bag},
        {"one held already goes before a harder one in the bag", bagOf({GLAIVE}), {}, 0, true, POLE, reach_arms::From::Held},
        {"one owned goes before one bought", bagOf({POLE}), {{GLAIVE, PRICE}}, PRICE, false, POLE, reach_arms::From::Bag},
        {"bought within the gold set aside", bagOf({}), {{GLAIVE, PRICE}}, PRICE, false, GLAIVE, reach_arms::From::Shop},
        {"not bought beyond it", bagOf({}), {{GLAIVE, PRICE}}, PRICE - 1, false, -1, reach_arms::From::Shop},
        {"a weapon of the front's reach helps nothing", bagOf({FISTS}), {}, 0, false, -1, reach_arms::From::Bag},
    };
    for (const Case& c : cases) {
        const FollowerList line{member("Front", STRIKE), member("Second", STRIKE)};
        if (c.holdsPole) {
            line[1]->addMeleeWeapon(Equipment::list[POLE]);
            line[1]->setMelee(0);
        }
        const auto given = reach_arms::choose(line, c.bag, c.forSale, c.budget);
        if (c.weapon < 0) {
            EXPECT_TRUE(given.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(given.size(), 1u) << c.what;
        EXPECT_EQ(given[0].place, 1u) << c.what;
        EXPECT_EQ(given[0].weapon, c.weapon) << c.what;
        EXPECT_EQ(given[0].from, c.from) << c.what;
        if (c.from == reach_arms::From::Held) EXPECT_EQ(given[0].heldIndex, 1) << c.what;
    }
}

TEST_F(ReachArmsTest, NoWeaponForThoseItCannotHelp) {
    // A beast whose bite holds no weapon, behind the front; and the front, which strikes.
    const FollowerList line{member("Front", STRIKE), member("Wolf", BITE)};
    EXPECT_TRUE(reach_arms::choose(line, bagOf({POLE, GLAIVE}), {{GLAIVE, PRICE}}, PRICE).empty());
}

TEST_F(ReachArmsTest, TwoInNeedShareTheBagAndTheGold) {
    const FollowerList line{member("Front", BITE), member("Second", STRIKE), member("Third", STRIKE)};
    const auto given = reach_arms::choose(line, bagOf({POLE}), {{GLAIVE, PRICE}}, PRICE);
    ASSERT_EQ(given.size(), 2u);
    EXPECT_EQ(given[0].weapon, POLE);
    EXPECT_EQ(given[1].weapon, GLAIVE);
    EXPECT_EQ(given[1].from, reach_arms::From::Shop);
    // The one pole and the gold for one glaive go to the first in need; the next gets none.
    const FollowerList three{member("Front", BITE), member("Second", STRIKE), member("Third", STRIKE), member("Fourth", STRIKE)};
    EXPECT_EQ(reach_arms::choose(three, bagOf({POLE}), {{GLAIVE, PRICE}}, PRICE).size(), 2u);
}

} // namespace
