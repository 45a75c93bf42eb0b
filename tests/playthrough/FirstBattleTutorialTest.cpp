// A new game's first battle with the tutorial on, against a group that no Convert cast
// can win over (followers of the cheapest kinds at the lowest level): the tutorial's
// hints are tapped through and Convert is tried when asked for; the tutorial steps past
// the Convert lessons instead of waiting for a conversion that cannot come, and after the
// battle key and the countdown the battle is fought out and hands back to the area, where
// no hint speaks of a new follower: none was won.
#include "Playthrough.h"
#include "world/EnemyGroup.h"
#include "world/Events.h"

namespace playthrough {
namespace {

constexpr int FARMHAND = 10, MEADOW_HARE = 9;  // kinds of the cheapest difficulty
constexpr int FIRST_BATTLE_STEP = 5, LAST_BATTLE_STEP = 14;

class FirstBattleTutorial : public Playthrough {
protected:
    // A press and a release on open ground between the two sides, as a player taps a hint away.
    void tap() {
        auto at = Driver::screen(160, 112);
        play.stage().mouseMove(at.x, at.y);
        play.stage().mouseDown(at.x, at.y);
        play.step();
        play.stage().mouseUp(at.x, at.y);
        play.step();
    }
    // The nearest enemy group the party can walk to: its cell and its index.
    static std::optional<std::pair<AreaMap::Cell, int>> nearestGroup() {
        auto here = Driver::partyCell();
        std::optional<std::pair<AreaMap::Cell, int>> best;
        int bestDistance = 0;
        for (auto cell : AreaMap::enemyCells()) {
            int d = std::abs(cell.first - here.first) + std::abs(cell.second - here.second);
            if ((best && d >= bestDistance) || AreaMap::routeTo(cell).empty()) continue;
            best = {cell, AreaMap::eventAt(cell) / world::EventLayout::MEMBERS};
            bestDistance = d;
        }
        return best;
    }
};

TEST_F(FirstBattleTutorial, AGroupThatCannotBeConvertedStillLetsTheTutorialThrough) {
    Main::newGame("Orla", 0, GOOD, FIRST_KIND);
    Main::setHelp(0);  // a first game: the tutorial from its start
    Main::instance->setView(std::make_shared<map::MapRenderer>(), true);
    play.scene.shell.pastMosaic();
    ASSERT_TRUE(play.travelTo("Grandyn Hills"));
    ASSERT_TRUE(play.await("the area", [] { return Main::isArea(); }));
    play.scene.shell.pastMosaic();
    ASSERT_TRUE(play.settle("the area", [] { return Main::isArea(); }));

    // The group met first holds only followers that cannot be converted.
    auto group = nearestGroup();
    ASSERT_TRUE(group) << "a group the party can reach";
    auto& members = Driver::area().events->enemy_groups.at(group->second)->team;
    for (size_t i = 0; i < members.size(); ++i)
        members[i] = std::make_shared<Follower>(Main::player, FollowerType::list.at(i % 2 ? MEADOW_HARE : FARMHAND), 0);
    ASSERT_TRUE(play.walkTo(group->first));
    ASSERT_TRUE(play.await("the battle", [] { return Main::isBattle(); }));
    play.scene.shell.pastMosaic();
    auto battle = Driver::battle().battle;
    ASSERT_TRUE(play.await("the first hint", [] { return Main::SHOW_HELP == FIRST_BATTLE_STEP; }, 100));

    // Hints are tapped away, boxes read, and whenever the tutorial asks for Convert it is
    // dragged onto the first enemy, as a player would.
    for (int turns = 0; turns < 40 && Main::SHOW_HELP < LAST_BATTLE_STEP; ++turns) {
        play.step(40);
        if (dynamic_cast<ui::DialogBox*>(Main::peekLast()))
            play.readBoxes();
        else if (Driver::battle().paused == BattleRenderer::Pause::Held)
            play.castOnEnemy(CONVERT_SLOT, 0);
        else
            tap();
    }
    ASSERT_EQ(Main::SHOW_HELP, LAST_BATTLE_STEP) << "past the Convert lessons; " << Driver::whereAmI();
    EXPECT_TRUE(battle->converted.empty());
    play.step(40);
    tap();  // the last hint leads to the battle key
    ASSERT_TRUE(play.awaitWindow<ui::Window>("the battle key", 120));
    play.escape();

    ASSERT_TRUE(fightOut());
    EXPECT_NE(battle->result, Battle::IN_PROGRESS);
    ASSERT_TRUE(play.settle("the area after the battle", [] { return Main::isArea(); }));
    EXPECT_EQ(Main::SHOW_HELP, LAST_BATTLE_STEP - 1) << "no follower was won: the next battle teaches Convert again";
    EXPECT_EQ(Main::bounce_help, nullptr) << "no hint points at a new follower";
}

} // namespace
} // namespace playthrough
