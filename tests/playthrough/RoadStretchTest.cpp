// One stretch of the road that crosses every kind of story step, played through the
// game's screens in one game saved and loaded through the save screens between steps:
// the first island's deity beaten and its letter read, the catacombs quest (the ghost,
// its three altars, the doorway and the guardian) and the letter of distinction, the rival on the Mainland Road, and
// Ell's magic trial with the duel it opens; then the finale, the tournament to the
// credits, from a game at its step.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "RoadLooks.h"
#include "cutscenes/MagicBattle.h"
#include "cutscenes/Scene6.h"
#include "ui/items/ItemInfo.h"
#include "ui/items/ItemList.h"
#include "world/EventLayout.h"
#include "world/quest/Tomb1.h"

namespace playthrough {
namespace {

constexpr int ISLAND_STEP = 1, QUEST_STEP = 2, ROAD_STEP = 3, COUNTRY_STEP = 4, FINALE_STEP = 13, THE_END = 15;
constexpr int TAK_FLAG = 1, BEATEN = 7;

class RoadStretch : public RoadLooks {
protected:
    // The letter a beaten deity leaves, read from the inventory as its objective asks.
    ::testing::AssertionResult readTheLetter() {
        if (auto r = play.pauseMenu("Items"); !r) return r;
        auto list = play.awaitWindow<ui::ItemList>("the items");
        if (!list) return ::testing::AssertionFailure() << "no items window";
        auto* name = Driver::findText(list->content(), "O.O.A. Letter");
        if (!name) return ::testing::AssertionFailure() << "the letter is not listed";
        play.clickOn(*name, 10, 4);
        if (!play.awaitWindow<ui::ItemInfo>("the letter's window")) return ::testing::AssertionFailure();
        if (auto r = play.clickButton("Use"); !r) return r;
        return playScene("letter");
    }

    static std::pair<int, int> miscCell(int m) {
        if (!Main::isArea()) return {-1, -1};
        auto cells = AreaMap::cellsWithEvent(Driver::area().layout().firstMisc() + m);
        return cells.empty() ? std::pair{-1, -1} : cells.front();
    }
    static int tombState() {
        auto tomb = Main::isArea() ? std::dynamic_pointer_cast<world::quest::Tomb1>(Main::getArea().area) : nullptr;
        return tomb ? tomb->state : -1;
    }
    // Bumps into a misc object of the catacombs and plays out what it opens, until done().
    ::testing::AssertionResult touch(int misc, const std::function<bool()>& done) {
        auto cell = miscCell(misc);
        if (cell.first == -1) return ::testing::AssertionFailure() << "misc " << misc << " is not on the map";
        return reachPastAmbushes(cell, [&] {
            if (!Driver::nothingOpen() && Main::isArea()) play.readBoxes();
            return done();
        });
    }

    // The catacombs standing still with nothing open, after what a last step set off
    // (an earthquake, an ambush and its battle).
    ::testing::AssertionResult calm() {
        for (int ambushes = 0; ambushes < MAX_AMBUSHES; ++ambushes) {
            if (!play.await("the catacombs to calm", [] {
                    return Main::isBattle() || (Main::isArea() && Driver::nothingOpen() && Driver::party().standing());
                }, 600))
                break;
            if (!Main::isBattle()) return ::testing::AssertionSuccess();
            play.scene.shell.pastMosaic();
            if (auto f = fightOut(); !f) return f;
            if (auto a = play.settle("the catacombs after an ambush", [] { return Main::isArea(); }); !a) return a;
        }
        return ::testing::AssertionFailure() << "the catacombs never calmed; " << Driver::whereAmI();
    }

    // The catacombs: the ghost heard, its three altars cleansed in battle, the ghost
    // again, and through the doorway to the guardian, whose defeat ends the quest.
    void playTheCatacombs() {
        using world::quest::Tomb1;
        questPoint = "The Catacombs";
        ASSERT_TRUE(play.travelTo(questPoint));
        ASSERT_TRUE(play.settle("the catacombs", [] { return Main::isArea(); }));
        ASSERT_NE(tombState(), -1) << "The Catacombs is the tomb quest";
        ASSERT_TRUE(touch(Tomb1::GHOST, [] { return (tombState() & Tomb1::TALKED) != 0 && Driver::nothingOpen(); }));
        for (int altar : {Tomb1::ALTAR_BELOW, Tomb1::ALTAR_ABOVE, Tomb1::ALTAR_END})
            ASSERT_TRUE(touch(altar, [altar] { return (tombState() & (1 << altar)) != 0 && Driver::nothingOpen(); }))
                << "altar " << altar;
        ASSERT_TRUE(touch(Tomb1::GHOST, [] { return miscCell(Tomb1::EXIT).first != -1; })) << "the doorway opens";
        ASSERT_TRUE(calm());
        auto exit = miscCell(Tomb1::EXIT);
        ASSERT_TRUE(play.walkTo(exit));
        EXPECT_TRUE(playScene("catacombs-guardian"));
    }

    // Ell's magic trial, each enemy given the offered type that hits it hardest, and the duel.
    void passEllsTrialAndDuel() {
        using cutscenes::MagicBattle;
        ASSERT_TRUE(play.travelTo("Keirwood Dell"));
        auto inTrial = +[] { return dynamic_cast<MagicBattle*>(Main::instance->getView()) != nullptr; };
        ASSERT_TRUE(playScene("keirwood", {"Accept Trial"}, inTrial));
        for (int cast = 0; cast < MagicBattle::COUNT; ++cast) {
            MagicBattle* trial = nullptr;
            ASSERT_TRUE(play.await("the next enemy", [&] {
                trial = dynamic_cast<MagicBattle*>(Main::instance->getView());
                if (trial && cutscenes_test::SceneStage::topBox()) play.readBoxes();
                return trial && Driver::nothingOpen() && trial->spells->numChildren() > 0 &&
                       trial->enemy->numChildren() > 0 && trial->enemy->getChildAt(0)->x == MagicBattle::REST_X;
            }, 1200));
            ASSERT_TRUE(play.castBestType(*trial));
        }
        EXPECT_TRUE(playScene("keirwood", {"Fight", "Leave"}));
        EXPECT_EQ(map::MapPoint::getFlag(cutscenes::Scene6::FLAG), BEATEN) << "Ell is beaten";
    }
};

TEST_F(RoadStretch, AnIslandAQuestAStoryFightATrialAndTheFinale) {
    ASSERT_NO_FATAL_FAILURE(startFromSave([] { buildGame(ISLAND_STEP); }));

    ASSERT_TRUE(confront("Tak's Pass", "tak", {"Reject & Fight"}));
    EXPECT_EQ(map::MapPoint::getFlag(TAK_FLAG), BEATEN);
    ASSERT_TRUE(readTheLetter());
    ASSERT_EQ(map::MapPoint::getPart(), QUEST_STEP);
    ASSERT_NO_FATAL_FAILURE(saveQuitAndLoad());

    ASSERT_NO_FATAL_FAILURE(playTheCatacombs());
    ASSERT_TRUE(play.settle("the world map", [] { return Main::isMap(); }));
    ASSERT_TRUE(readTheLetter()) << "the distinction the quest gives";
    ASSERT_EQ(map::MapPoint::getPart(), ROAD_STEP);
    ASSERT_NO_FATAL_FAILURE(saveQuitAndLoad());

    ASSERT_TRUE(confront("Mainland Road", "mainland-road"));
    ASSERT_EQ(map::MapPoint::getPart(), COUNTRY_STEP);
    ASSERT_NO_FATAL_FAILURE(saveQuitAndLoad());

    ASSERT_NO_FATAL_FAILURE(passEllsTrialAndDuel());
    ASSERT_NO_FATAL_FAILURE(saveQuitAndLoad());

    // The steps between are the whole road's; the finale from a game at its step.
    ASSERT_NO_FATAL_FAILURE(quitToTitle());
    Main::resetGame();
    ASSERT_NO_FATAL_FAILURE(startFromSave([] { buildGame(FINALE_STEP); }));
    EXPECT_TRUE(confront("Tournament", "tournament"));
    EXPECT_EQ(map::MapPoint::getPart(), THE_END);
}

} // namespace
} // namespace playthrough
