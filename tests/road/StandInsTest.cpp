// Who the road's hands send in from the reserves on the party screen between two fights:
// fresher reserves for the fallen and the worn, never one above the deity's level nor one
// far below a follower who still stands; and a fallen follower the bag's Soulstones will
// raise counts as standing at half its health, so the strongest fallen stay in the team.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "StandIns.h"
#include "battle/BattleFixture.h"

namespace {

constexpr int DEITY = 40;  // the deity's level

struct Member {
    const char* name;
    int level;
    double hp, max;  // hit points left and in all; 0 left: fallen
};

class StandInsTest : public battle_test::BattleTest {
protected:
    FollowerList followers(const std::vector<Member>& members) {
        FollowerList out;
        for (const Member& m : members) {
            FollowerPtr f = make(player, 0, m.name);
            f->level = m.level;
            f->set_max_hp(m.max);
            f->set_hp(m.hp);
            out.push_back(f);
        }
        return out;
    }

    // The team as it fights once every swap the hands make is made.
    static std::vector<std::string> fielded(FollowerList team, FollowerList reserves, int soulstones) {
        for (size_t swaps = 0; swaps <= team.size() + reserves.size(); ++swaps) {
            const auto swap = stand_ins::next(team, reserves, DEITY, soulstones);
            if (!swap) break;
            std::swap(team.at(swap->member), reserves.at(swap->reserve));
        }
        std::vector<std::string> names;
        for (const auto& f : team) names.push_back(f->name);
        return names;
    }
};

TEST_F(StandInsTest, FieldsWhatWillFightBest) {
    // The team an Evil road brought out of the tournament's first round, and its reserves.
    const std::vector<Member> worn{{"Beetle", 39, 10, 66}, {"Gargoyle", 39, 80, 80}, {"Brute", 37, 54, 92},
                                   {"Ogre", 35, 0, 98},    {"Imp", 37, 0, 56},      {"Hunter", 38, 0, 71}};
    const std::vector<Member> bench{{"Golem", 20, 55, 55}, {"Scarecrow", 23, 44, 44}, {"Merfolk", 5, 14, 14}};
    struct Case {
        const char* what;
        std::vector<Member> team, reserves;
        int soulstones;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"stones for every fallen: the team stays", worn, bench, 4, {"Beetle", "Gargoyle", "Brute", "Ogre", "Imp", "Hunter"}},
        {"one stone: the strongest fallen stays, the others make way",
         worn, bench, 1, {"Beetle", "Gargoyle", "Brute", "Ogre", "Golem", "Scarecrow"}},
        {"no stone: every fallen makes way", worn, bench, 0, {"Beetle", "Gargoyle", "Brute", "Golem", "Scarecrow", "Merfolk"}},
        {"a fresh reserve near its level outdoes a raised half", {{"Ogre", 35, 0, 98}}, {{"Knight", 33, 60, 60}}, 1, {"Knight"}},
        {"a reserve with less than the raised half waits", {{"Ogre", 35, 0, 98}}, {{"Knight", 33, 40, 40}}, 1, {"Ogre"}},
        {"a worn follower who stands keeps its place against one far below",
         {{"Beetle", 39, 10, 66}}, {{"Scarecrow", 23, 44, 44}}, 0, {"Beetle"}},
        {"a reserve above the deity never comes in", {{"Ogre", 35, 0, 98}}, {{"Titan", DEITY + 1, 90, 90}}, 0, {"Ogre"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fielded(followers(c.team), followers(c.reserves), c.soulstones), c.fields);
    }
}

} // namespace
