// How many Grapes the road's hands carry into a story fight: a few for each follower that
// pays a skill it uses from its own mana, none for one whose skills cost nothing, one
// that pays nothing itself, or one whose costly skill is switched off.
#include <gtest/gtest.h>

#include <vector>

#include "GrapeStock.h"
#include "RoadTeamTest.h"
#include "model/FollowerType.h"
#include "skill/Skill.h"

namespace {

using grape_stock::GRAPES_A_CASTER;

class GrapeStockTest : public road_test::RoadTeamTest {};

TEST_F(GrapeStockTest, AFewGrapesForEachFollowerPayingItsOwnMana) {
    constexpr int CASTER = 4, FIGHTER = 5, PRIEST = 6;  // kinds that pay their own mana, nothing, and the deity's
    constexpr int FREE = 1, COSTLY = 10;                // skills of no mana and of 2
    FollowerType::list[CASTER]->power = FollowerType::ARCANE;
    FollowerType::list[FIGHTER]->power = FollowerType::MARTIAL;
    FollowerType::list[PRIEST]->power = FollowerType::DIVINE;
    skill::Skill::list[FREE].mana = 0;
    skill::Skill::list[COSTLY].mana = 2;
    struct Member {
        int kind;
        std::vector<int32_t> skills;
        bool costlyOn = true;
    };
    struct Case {
        const char* what;
        std::vector<Member> team;
        int grapes;
    };
    const Case cases[] = {
        {"a caster with a costly skill among fighters", {{FIGHTER, {COSTLY}}, {CASTER, {FREE, COSTLY}}, {FIGHTER, {FREE}}}, GRAPES_A_CASTER},
        {"two casters", {{CASTER, {COSTLY}}, {CASTER, {COSTLY, FREE}}}, 2 * GRAPES_A_CASTER},
        {"a caster whose skills cost nothing", {{CASTER, {FREE}}}, 0},
        {"a caster whose costly skill is switched off", {{CASTER, {FREE, COSTLY}, false}}, 0},
        {"others with costly skills", {{FIGHTER, {COSTLY}}, {PRIEST, {COSTLY}}}, 0},
        {"no team", {}, 0},
    };
    for (const auto& c : cases) {
        FollowerList team;
        for (const Member& m : c.team) {
            FollowerPtr f = make(player, m.kind, "follower");
            giveSkills(*f, m.skills);
            if (!m.costlyOn) f->skills_enabled &= ~(1 << 1);
            team.push_back(f);
        }
        EXPECT_EQ(grape_stock::held(team), c.grapes) << c.what;
    }
}

}  // namespace
