// A battle given up inside a quest after one of its checkpoints: the way back that a lost
// game takes (the last checkpoint's autosave) leads into the quest where the checkpoint
// saved it, since a quest is left only when finished or by a rope; the rope the player
// holds then leads out to the world map.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "Playthrough.h"
#include "ui/ConfirmWindow.h"
#include "world/EventLayout.h"
#include "world/quest/Tomb1.h"

namespace playthrough {
namespace {

constexpr int CATACOMBS_OPEN = 2;  // the step after the first island's deity

class QuestCheckpoint : public Playthrough {
protected:
    static bool inTheCatacombs() {
        return Main::isArea() && std::dynamic_pointer_cast<world::quest::Tomb1>(Main::getArea().area) != nullptr;
    }

    // Onto the nearest checkpoint, fighting what stands in the way; its cell.
    std::pair<int, int> touchACheckpoint() {
        auto cell = AreaMap::nearest(Driver::area().layout().firstMisc() + world::Area::CHECKPOINT);
        EXPECT_TRUE(cell) << "the catacombs have a checkpoint within reach";
        if (!cell) return {-1, -1};
        EXPECT_TRUE(reach(*cell, [&] { return Main::isArea() && Driver::nothingOpen() && Driver::partyCell() == *cell; }));
        return *cell;
    }

    // Walks into the nearest group, whose battle begins.
    void meetAGroup() {
        auto groups = AreaMap::enemyCells();
        auto here = Driver::partyCell();
        std::sort(groups.begin(), groups.end(), [&](auto a, auto b) {
            return std::abs(a.first - here.first) + std::abs(a.second - here.second) <
                   std::abs(b.first - here.first) + std::abs(b.second - here.second);
        });
        for (auto g : groups) {
            if (AreaMap::routeTo(g).empty()) continue;
            EXPECT_TRUE(play.walkTo(g));
            if (Main::isBattle()) return;
        }
        ADD_FAILURE() << "no group met; " << Driver::whereAmI();
    }
};

TEST_F(QuestCheckpoint, AGivenUpBattleGoesBackIntoTheQuestAndARopeLeadsOut) {
    ASSERT_NO_FATAL_FAILURE(startFromSave([] { buildGame(CATACOMBS_OPEN); }));
    questPoint = "The Catacombs";
    ASSERT_TRUE(play.travelTo(questPoint));
    ASSERT_TRUE(play.settle("the catacombs", [] { return Main::isArea(); }));
    ASSERT_TRUE(inTheCatacombs());
    auto checkpoint = touchACheckpoint();
    ASSERT_NE(checkpoint.first, -1);
    ASSERT_NO_FATAL_FAILURE(meetAGroup());
    ASSERT_TRUE(Main::isBattle());
    play.scene.shell.pastMosaic();

    // "Leave" in a battle goes back to the last checkpoint, as a lost game does.
    ASSERT_TRUE(play.pauseMenu("Leave"));
    ASSERT_NE(play.awaitWindow<ui::ConfirmWindow>("the question before leaving the battle"), nullptr);
    ASSERT_TRUE(play.clickButton("Yes"));
    ASSERT_TRUE(play.settle("the catacombs again", [] { return Main::isArea(); }));
    EXPECT_TRUE(inTheCatacombs()) << "back in the quest";
    EXPECT_EQ(Driver::partyCell(), checkpoint) << "where the checkpoint saved the game";

    // The way out of the quest: a rope the player holds, offered by "Leave Area".
    const int ropes = Main::item_list[ROPE];
    ASSERT_TRUE(play.pauseMenu("Leave Area"));
    ASSERT_NE(play.awaitWindow<ui::ConfirmWindow>("the rope's offer"), nullptr);
    ASSERT_TRUE(play.clickButton("Yes"));
    ASSERT_TRUE(play.settle("the world map after the rope", [] { return Main::isMap(); }));
    EXPECT_EQ(Main::item_list[ROPE], ropes - 1);
}

} // namespace
} // namespace playthrough
