// How a follower fares against the kinds a story fight's side is expected to hold: how
// hard their strikes hit it, by the type table against its kind and by the skills a foe
// of its level has opened, and how well its own strikes hit them.
#include <gtest/gtest.h>

#include "RoadTeamTest.h"
#include "TypeWorth.h"
#include "model/EType.h"
#include "skill/Skill.h"

namespace {

using road_test::FAR;
using road_test::NEAR;
constexpr int SALAMANDER = 1, KELPIE = 2, THORNLING = 3;  // Fire; Water; Plant and Ice
constexpr int FIRE_CLAW = NEAR, WAVE = FAR;               // skills given those types here
constexpr int FIRE_OPENED = 9;                            // the level at which a foe opens its third skill

class TypeWorthTest : public road_test::RoadTeamTest {
protected:
    void SetUp() override {
        RoadTeamTest::SetUp();
        for (int id : {FIRE_CLAW, WAVE}) skill::Skill::list[id].offense = 3, skill::Skill::list[id].support = 0;
        skill::Skill::list[FIRE_CLAW].type = EType::FIRE;
        skill::Skill::list[WAVE].type = EType::WATER;
        // A fire kind that claws only once it has opened its third skill.
        FollowerType::list[SALAMANDER]->skills = {battle_test::NOTHING, battle_test::NOTHING, FIRE_CLAW, FIRE_CLAW};
        fire = {FollowerType::list[SALAMANDER].get()};
    }

    FollowerPtr of(int kind, int level, std::vector<int32_t> skills = {FIRE_CLAW}) {
        FollowerPtr f = make(player, kind, "", level);
        giveSkills(*f, std::move(skills));
        return f;
    }

    type_worth::Kinds fire;  // a side of one fire kind
};

TEST_F(TypeWorthTest, TheFoesStrikesWeighByTheTypeTableOnceTheirLevelHasThem) {
    struct Case {
        const char* what;
        int kind, level;
        double taken;
    };
    const Case cases[] = {
        {"fire on plant and ice: twice twice", THORNLING, FIRE_OPENED, 4},
        {"fire on water: half", KELPIE, FIRE_OPENED, 0.5},
        {"fire on the plain kind: as it lands", 0, FIRE_OPENED, 1},
        {"foes of a level below the claw strike with nothing counted", THORNLING, FIRE_OPENED - 1, 1},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(type_worth::taken(*of(c.kind, c.level), fire), c.taken) << c.what;
    EXPECT_DOUBLE_EQ(type_worth::taken(*of(THORNLING, FIRE_OPENED), {}), 1) << "no kinds known";
}

TEST_F(TypeWorthTest, AFollowersBestSwitchedOnStrikeCounts) {
    EXPECT_DOUBLE_EQ(type_worth::dealt(*of(KELPIE, 0, {FIRE_CLAW, WAVE}), fire), 2) << "its wave puts out the fire";
    EXPECT_DOUBLE_EQ(type_worth::dealt(*of(THORNLING, 0, {FIRE_CLAW}), fire), 1);
    FollowerPtr off = of(KELPIE, 0, {FIRE_CLAW, WAVE});
    off->skills_enabled = 1;  // the wave switched off in its skills window
    EXPECT_DOUBLE_EQ(type_worth::dealt(*off, fire), 1);
    EXPECT_DOUBLE_EQ(type_worth::dealt(*off, {}), 1) << "no kinds known";
}

} // namespace
