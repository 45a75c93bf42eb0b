// When a person runs from a battle: the foes' bars standing still for a minute while the
// team is not winning (more standing and fuller bars), and not while they go down, however
// slowly, or the team is winning.
#include <gtest/gtest.h>

#include <vector>

#include "GoingNowhere.h"

using newcomer_walk::GoingNowhere;

namespace road_test {

namespace {

// A look every second: the foes' bars and the team's at each.
struct Look {
    std::vector<double> foes, team;
};

struct Case {
    const char* what;
    std::vector<Look> looks;  // each held for the seconds given
    std::vector<double> heldFor;
    bool runs;
};

bool runsAfter(const Case& c) {
    GoingNowhere nowhere;
    double t = 0;
    for (size_t i = 0; i < c.looks.size(); ++i)
        for (double end = t + c.heldFor[i]; t < end; t += 1) nowhere.look(t, c.looks[i].foes, c.looks[i].team);
    return nowhere.run();
}

TEST(GoingNowhereTest, RunsOnlyWhenTheFoesBarsStandStillForAMinuteAndTheTeamIsNotWinning) {
    const Look still{{1, 0.9, 1}, {0.6, 0, 1}};
    const double stretch = GoingNowhere::STRETCH;
    const std::vector<Case> cases{
        {"bars still for the stretch", {still}, {stretch + 2}, true},
        {"still for less", {still}, {stretch - 2}, false},
        {"still, the team more and fuller", {{{0.5, 0.5, 0.5}, {1, 1, 0.8, 1}}}, {stretch + 2}, false},
        {"still, one at full against a mended pair", {{{0.7, 0.7}, {1}}}, {stretch + 2}, true},
        {"a foe fallen late", {still, {{1, 0, 1}, {0.6, 0, 1}}}, {stretch - 10, 20}, false},
        {"hit, then healed back up",
         {{{1, 1, 1}, {0.6, 0, 1}}, {{0.5, 1, 1}, {0.6, 0, 1}}, {{1, 1, 1}, {0.6, 0, 1}}},
         {10, 2, stretch},
         true},
        {"going down slowly", {{{1, 1}, {0.4}}, {{0.94, 1}, {0.4}}, {{0.88, 1}, {0.4}}, {{0.82, 1}, {0.4}}},
         {40, 40, 40, 40}, false},
        {"down by less than a sliver a minute", {{{1, 1}, {0.4}}, {{0.98, 1}, {0.4}}, {{0.96, 1}, {0.4}}},
         {40, 40, 40}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(runsAfter(c), c.runs) << c.what;
}

} // namespace

} // namespace road_test
