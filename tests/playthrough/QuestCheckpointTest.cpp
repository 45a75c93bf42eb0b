// A battle given up inside a quest after one of its checkpoints: the way back that a lost
// game takes (the last checkpoint's autosave) leads into the quest where the checkpoint
// saved it, since a quest is left only when finished or by a rope; the rope the player
// holds then leads out to the world map. In Divaradevo the Sand Man saves the game as he
// is met, so his battle given up starts again before him; a team too weak for him may
// still turn him down and take the rope that lies beside him, out of the quest.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "Playthrough.h"
#include "ui/ChoiceDialog.h"
#include "ui/ConfirmWindow.h"
#include "ui/DialogBox.h"
#include "world/EventLayout.h"
#include "world/quest/Sky1.h"
#include "world/quest/Tomb1.h"

namespace playthrough {
namespace {

constexpr int CATACOMBS_OPEN = 2;  // the step after the first island's deity; Divaradevo too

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

    // "Leave" from the pause menu of the battle on screen, and its question answered:
    // back to the last checkpoint, as a lost game goes.
    void giveUpTheBattle() {
        ASSERT_TRUE(Main::isBattle());
        play.scene.shell.pastMosaic();
        ASSERT_TRUE(play.pauseMenu("Leave"));
        ASSERT_NE(play.awaitWindow<ui::ConfirmWindow>("the question before leaving the battle"), nullptr);
        ASSERT_TRUE(play.clickButton("Yes"));
    }

    static std::shared_ptr<world::quest::Sky1> sky() {
        return Main::isArea() ? std::dynamic_pointer_cast<world::quest::Sky1>(Main::getArea().area) : nullptr;
    }
    // Walks up to the Sand Man (through the ambushes on the way) until his choice is offered.
    ::testing::AssertionResult meetTheSandMan() {
        auto cells = AreaMap::cellsWithEvent(Driver::area().layout().firstMisc() + world::quest::Sky1::SANDMAN);
        if (cells.empty()) return ::testing::AssertionFailure() << "the Sand Man is not on the map";
        return reachPastAmbushes(cells.front(), [this] {
            // His words come a moment after the touch, then his choice.
            for (int pages = 0; pages < 4 && !Driver::nothingOpen() && !Driver::topWindow<ui::ChoiceDialog>(); ++pages) {
                play.await("the Sand Man's words", [] {
                    return Driver::nothingOpen() || Driver::topWindow<ui::ChoiceDialog>() ||
                           dynamic_cast<ui::DialogBox*>(Main::peekLast());
                }, Driver::QUIET_FRAMES);
                if (dynamic_cast<ui::DialogBox*>(Main::peekLast())) play.readBoxes();
            }
            return Driver::topWindow<ui::ChoiceDialog>() != nullptr;
        });
    }

    // Walks into the nearest group, whose battle begins.
    void meetAGroup() {
        auto groups = AreaMap::enemyCellsNearestFirst();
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
    ASSERT_NO_FATAL_FAILURE(giveUpTheBattle());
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

TEST_F(QuestCheckpoint, TheSandManMetAgainMayBeTurnedDownAndTheRopeBesideHimLeadsOut) {
    ASSERT_NO_FATAL_FAILURE(startFromSave([] {
        buildGame(CATACOMBS_OPEN);
        Main::item_list[ROPE] = 0;
    }));
    ASSERT_TRUE(play.travelTo("Divaradevo"));
    play.readBoxes();
    ASSERT_TRUE(play.choose("Continue")) << "the voice's warning";
    ASSERT_TRUE(play.settle("Divaradevo", [] { return Main::isArea(); }));
    ASSERT_NE(sky(), nullptr);

    ASSERT_TRUE(meetTheSandMan());
    ASSERT_TRUE(play.choose("Fight"));
    play.readBoxes();
    ASSERT_TRUE(play.await("the Sand Man's battle", [] { return Main::isBattle(); }));
    ASSERT_NO_FATAL_FAILURE(giveUpTheBattle());
    ASSERT_TRUE(play.settle("Divaradevo again", [] { return Main::isArea(); }));
    ASSERT_NE(sky(), nullptr) << "back in the quest, before the Sand Man";
    EXPECT_EQ(sky()->state & world::quest::Sky1::DONE, 0) << "the quest is not done";

    // Turned down, he lets the party be; the rope beside him is the way out.
    ASSERT_TRUE(meetTheSandMan());
    ASSERT_TRUE(play.choose("Leave"));
    ASSERT_TRUE(play.settle("Divaradevo", [] { return Main::isArea(); }));
    auto rope = AreaMap::nearest(Driver::area().layout().firstItem() + ROPE);
    if (Main::item_list[ROPE] == 0) {
        ASSERT_TRUE(rope) << "a rope lies beside the Sand Man";
        ASSERT_TRUE(reachPastAmbushes(*rope, [] { return Main::item_list[ROPE] > 0 && Driver::nothingOpen(); }));
    }
    ASSERT_TRUE(play.pauseMenu("Leave Area"));
    ASSERT_NE(play.awaitWindow<ui::ConfirmWindow>("the rope's offer"), nullptr);
    ASSERT_TRUE(play.clickButton("Yes"));
    ASSERT_TRUE(play.settle("the world map after the rope", [] { return Main::isMap(); }));
}

} // namespace
} // namespace playthrough
