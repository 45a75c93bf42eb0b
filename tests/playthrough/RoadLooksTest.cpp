// The later screens of the road looked at as a newcomer meets them, from games saved
// and loaded through the save screens: the first hints, the team manager's first visit,
// Amber Isle, the celebration, the Office's letters, the summons, Ell's and Vysara's
// trials, the shops, the lab and the preserve, and a lost battle (RoadLooks.h).
#include <string>
#include <vector>

#include "RoadLooks.h"
#include "controller/Credits.h"
#include "cutscenes/DialogBackground.h"
#include "cutscenes/Scene19.h"
#include "cutscenes/Scene6.h"
#include "cutscenes/Scene7.h"
#include "cutscenes/SpellTypes.h"
#include "help/BounceHelp.h"
#include "map/LocationInfo.h"
#include "ui/BounceWriter.h"
#include "ui/items/ItemInfo.h"
#include "ui/items/ItemList.h"
#include "ui/lab/CreateFollower.h"
#include "ui/lab/CreateFollowerAppearance.h"
#include "ui/spells/DeityInfo.h"
#include "world/MiniMap.h"

using cutscenes_test::SceneStage;

namespace playthrough {
namespace {

constexpr int FIRST_ISLAND_STEP = 1;

TEST_F(RoadLooks, TheHintAtTheMenuAfterTheFirstBattles) {
    ASSERT_NO_FATAL_FAILURE(startFromSave([] { buildGame(FIRST_ISLAND_STEP); }));
    Main::setHelp(14);  // the battle tutorial is over
    ASSERT_NO_FATAL_FAILURE(enterArea("Grandyn Hills"));
    ASSERT_NE(Main::bounce_help, nullptr) << "the hint points at the menu";
    play.step(40);  // faded in
    EXPECT_TRUE(looks.look("area-menu-hint"));
    auto& inner = *Main::instance->inner;
    const world::MiniMap* miniMap = nullptr;
    for (int i = 0; i < inner.numChildren(); ++i)
        if (auto* m = dynamic_cast<const world::MiniMap*>(inner.getChildAt(i))) miniMap = m;
    ASSERT_NE(miniMap, nullptr);
    auto hint = Main::bounce_help->getBounds(&inner), map = miniMap->getBounds(&inner);
    EXPECT_TRUE(hint.right() <= map.x || hint.y >= map.bottom()) << "the hint runs under the mini-map";
    EXPECT_GE(hint.y, 0) << "the hint's top line shows";
}

// The hint's promise kept: the team manager, opened from the menu, explains the reserves
// in a box of its own over the manager.
TEST_F(RoadLooks, TheTeamManagersFirstVisit) {
    ASSERT_NO_FATAL_FAILURE(startFromSave([] { buildGame(FIRST_ISLAND_STEP); }));
    Main::setHelp(15);
    ASSERT_TRUE(play.pauseMenu("Followers"));
    ASSERT_TRUE(play.scene.waitForBox()) << "the manager's help";
    while (SceneStage::topBox()) readPage("team-help");
    EXPECT_EQ(Main::SHOW_HELP, 999) << "the tutorial is over";
    play.step(Driver::SLIDE_FRAMES);
    EXPECT_TRUE(look(shot("team-help")));
}

TEST_F(RoadLooks, AmberIsle) {
    ASSERT_NO_FATAL_FAILURE(startFromSave([] {
        buildGame(0);
        Main::player_team.resize(4);
    }));
    EXPECT_TRUE(confront("Amber Isle", "amber-isle"));
    EXPECT_EQ(map::MapPoint::getPart(), 1);
}

// The celebration after the tournament: each deity's words come with a picture of its
// home, which stands clear of the box, the name plate and the speaker's portrait.
TEST_F(RoadLooks, TheCelebrationShowsEachDeitysHome) {
    ASSERT_NO_FATAL_FAILURE(startFromSave([] { buildGame(13); }));
    Main::instance->setView(std::make_shared<cutscenes::Scene19>(2), false);
    int homes = 0;
    while (play.scene.waitForBox()) {
        auto box = SceneStage::topBox();
        play.step(cutscenes::DialogBackground::SLIDE_FRAMES);
        auto& scene = *Main::instance->getView();
        for (int i = 0; i < static_cast<kit::DisplayObjectContainer&>(scene).numChildren(); ++i) {
            auto* home = dynamic_cast<cutscenes::DialogBackground*>(
                static_cast<kit::DisplayObjectContainer&>(scene).getChildAt(i));
            if (!home || home->alpha < 1) continue;
            ++homes;
            auto& inner = *Main::instance->inner;
            constexpr double FRAME_W = 165, FRAME_H = 85;  // the gilded frame around the picture
            auto corner = inner.globalToLocal(home->localToGlobal({0, 0}));
            const kit::Rectangle picture{corner.x, corner.y, FRAME_W, FRAME_H};
            // The box's frame, the plate above it and the portrait above the plate, from
            // the first line's top (the box's margin).
            const double m = box->lineSprite(0).y;
            auto local = [&](double x, double y, double w, double h) {
                auto a = inner.globalToLocal(box->localToGlobal({x, y}));
                return kit::Rectangle{a.x, a.y, w, h};
            };
            const kit::Rectangle covers[] = {
                local(-4, m - 4, box->winWidth() + 8, box->winHeight() - m + 8),
                local(-4, m - 20, 128, 19),
                local(0, m - ui::DeityInfo::CELL, ui::DeityInfo::CELL, ui::DeityInfo::CELL),
            };
            for (const auto& c : covers)
                EXPECT_FALSE(layout_check::detail::overlap(picture, c))
                    << "the home picture " << layout_check::detail::describe(picture) << " lies under "
                    << layout_check::detail::describe(c);
        }
        readPage("celebration");
        if (Main::isMap() || dynamic_cast<Credits*>(Main::instance->getView())) break;
    }
    EXPECT_GE(homes, 7) << "seven deities congratulate the player";
}

// The Office's two letters, read from the inventory as the objective line asks: the
// first, found on beating an island's deity, opens the quests; the second, found on
// finishing one, makes the player a Distinguished Deity.
TEST_F(RoadLooks, TheLettersOfTheOffice) {
    constexpr int LETTER = 19, OBJECTIVE_FADE = 20;
    ASSERT_NO_FATAL_FAILURE(startFromSave([] { buildGame(1); }));
    for (int step : {1, 2}) {
        SCOPED_TRACE("step " + std::to_string(step));
        Main::item_list[LETTER] = 1;
        Main::getMap().updateObjective();
        play.step(OBJECTIVE_FADE);
        EXPECT_EQ(map::MapPoint::getCurrentObjective(), "Read the Letter in your Inventory!");
        EXPECT_EQ(Main::getMap().objective->alpha, 1) << "the objective line shows";
        EXPECT_TRUE(look("letter-objective-" + std::to_string(step)));
        ASSERT_TRUE(play.pauseMenu("Items"));
        auto list = play.awaitWindow<ui::ItemList>("the items");
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(look(shot("letter")));
        auto* name = Driver::findText(list->content(), "O.O.A. Letter");
        ASSERT_NE(name, nullptr) << "the letter is listed";
        play.clickOn(*name, 10, 4);
        ASSERT_TRUE(play.awaitWindow<ui::ItemInfo>("the letter's window"));
        EXPECT_TRUE(look(shot("letter")));
        ASSERT_TRUE(play.clickButton("Use"));
        pages.clear();
        EXPECT_TRUE(playScene("letter"));
        ASSERT_FALSE(pages.empty());
        if (step == 1) {
            EXPECT_EQ(pages.back().substr(pages.back().find("Ethereally")),
                                 "Ethereally, the O.O.A.\n(Office of the Overgod\nof Voviza)")
                << "the signature ends the last page whole";
        }
        EXPECT_EQ(map::MapPoint::getPart(), step + 1);
        EXPECT_EQ(Main::item_list[LETTER], 0);
    }
}

// Beating a country's goddess and then leaving an area brings the Academy Head's
// letter over the world map and the meeting on the astral plane.
TEST_F(RoadLooks, TheSummonsAfterTheFirstCountry) {
    constexpr int COUNTRY_STEP = 4, ELL_FLAG = 2, BEATEN = 7;
    ASSERT_NO_FATAL_FAILURE(startFromSave([] {
        buildGame(COUNTRY_STEP);
        map::MapPoint::setProgressFlag(ELL_FLAG, BEATEN);
    }));
    EXPECT_EQ(map::MapPoint::getCurrentObjective(), "Explore your conquered section of the Mainland!");
    ASSERT_NO_FATAL_FAILURE(enterArea("Keirwood"));
    ASSERT_TRUE(play.settle("the area", [] { return Main::isArea(); }));
    ASSERT_TRUE(play.pauseMenu("Leave Area"));
    EXPECT_TRUE(playScene("summons"));
    EXPECT_EQ(map::MapPoint::getPart(), COUNTRY_STEP + 1);
}

// Ell's magic trial, looked at enemy by enemy while the best offered type is dragged
// onto each, and the duel it opens.
TEST_F(RoadLooks, EllsTrialAndDuel) {
    using cutscenes::MagicBattle;
    ASSERT_NO_FATAL_FAILURE(startFromSave([] { buildGame(4); }));
    ASSERT_TRUE(play.travelTo("Keirwood Dell"));
    auto inTrial = +[] { return dynamic_cast<MagicBattle*>(Main::instance->getView()) != nullptr; };
    ASSERT_TRUE(playScene("keirwood", {"Accept Trial"}, inTrial));
    constexpr int CAPTIONS_UP = 12;
    for (int cast = 0; cast < MagicBattle::COUNT; ++cast) {
        MagicBattle* trial = nullptr;
        ASSERT_TRUE(play.await("the next enemy", [&] {
            trial = dynamic_cast<MagicBattle*>(Main::instance->getView());
            if (trial && !Driver::nothingOpen() && Main::peekLast() && Main::peekLast()->stage()) {
                if (SceneStage::topBox()) readPage("keirwood");
                return false;
            }
            return trial && trial->spells->numChildren() > 0 && trial->enemy->numChildren() > 0 &&
                   trial->enemy->getChildAt(0)->x == MagicBattle::REST_X;
        }, 1200));
        EXPECT_TRUE(look(shot("keirwood")));
        ASSERT_TRUE(play.castBestType(*trial));
        play.step(CAPTIONS_UP);
        EXPECT_TRUE(look(shot("keirwood")));
        // The cast's sums (bouncing captions of the trial) keep off the enemy's type labels.
        auto& inner = *Main::instance->inner;
        for (int i = 0; i < trial->numChildren(); ++i) {
            auto* sum = dynamic_cast<ui::BounceWriter*>(trial->getChildAt(i));
            if (!sum) continue;
            auto box = sum->getBounds(&inner);
            for (const auto& label : layout_check::texts(inner)) {
                if (!label.object->parent() || label.object->parent()->parent() != trial->enemy.get()) continue;
                EXPECT_FALSE(layout_check::detail::overlap(box, label.box))
                    << "a cast's sum " << layout_check::detail::describe(box) << " lies over \"" << label.text << "\"";
            }
        }
    }
    EXPECT_TRUE(playScene("keirwood", {"Fight", "Leave"}));
    EXPECT_EQ(map::MapPoint::getFlag(cutscenes::Scene6::FLAG), 7) << "Ell is beaten";
}

// Vysara's knowledge trial, each question answered with its first row, and what follows.
TEST_F(RoadLooks, VysarasQuiz) {
    ASSERT_NO_FATAL_FAILURE(startFromSave([] { buildGame(4); }));
    ASSERT_TRUE(play.travelTo("Ansitan Gate"));
    EXPECT_TRUE(playScene("ansitan", {"Accept Trial", "Fight", "Leave"}));
    EXPECT_NE(cutscenes::Scene7::state, cutscenes::Scene7::NOT_MET);
}

// Every shop's window and each of its buy and sell lists, the lab's windows and the
// preserve's window, at the end of the story when all of them are on the map.
TEST_F(RoadLooks, ShopsTheLabAndThePreserve) {
    ASSERT_NO_FATAL_FAILURE(startFromSave([] {
        buildGame(14);
        for (auto& n : Main::equipment_list) n = 1;
        for (auto& n : Main::book_list) n = 1;
    }));
    for (const char* shop : {"Food Stand", "General Shop", "Blacksmith", "Archives"}) {
        SCOPED_TRACE(shop);
        ASSERT_TRUE(play.openPoint(shop));
        auto window = play.awaitWindow<ui::LocationInfo>("the shop's window");
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(look(shot("shop")));
        std::vector<ui::Button*> buttons;
        for (int i = 0; i < window->numChildren(); ++i)
            if (auto* b = dynamic_cast<ui::Button*>(window->getChildAt(i))) buttons.push_back(b);
        ASSERT_TRUE(play.settle("the world map", [] { return Main::isMap(); }));
        for (size_t i = 0; i < buttons.size(); ++i) {
            ASSERT_TRUE(play.openPoint(shop));
            auto again = play.awaitWindow<ui::LocationInfo>("the shop's window");
            ASSERT_NE(again, nullptr);
            std::vector<ui::Button*> now;
            for (int k = 0; k < again->numChildren(); ++k)
                if (auto* b = dynamic_cast<ui::Button*>(again->getChildAt(k))) now.push_back(b);
            ASSERT_EQ(now.size(), buttons.size());
            play.clickOn(*now[i], 10, 8);
            play.step(Driver::SLIDE_FRAMES + 4);
            EXPECT_TRUE(look(shot("shop")));
            ASSERT_TRUE(play.settle("the world map", [] { return Main::isMap(); }));
        }
    }
    ASSERT_TRUE(play.openPoint("Overgod's Lab"));
    ASSERT_TRUE(play.awaitWindow<ui::LocationInfo>("the lab's window"));
    EXPECT_TRUE(look(shot("lab")));
    ASSERT_TRUE(play.clickButton("Travel"));
    ASSERT_TRUE(play.awaitWindow<ui::CreateFollowerAppearance>("the appearance editor"));
    EXPECT_TRUE(look(shot("lab")));
    ASSERT_TRUE(play.clickButton("Ok"));
    ASSERT_TRUE(play.awaitWindow<ui::CreateFollower>("the designer"));
    EXPECT_TRUE(look(shot("lab")));
    ASSERT_TRUE(play.settle("the world map", [] { return Main::isMap(); }));
    const int preserve = 59;
    ASSERT_TRUE(play.openPoint(map::MapPoint::list[preserve]->name));
    // The preserve's gold bar hangs below its window, on a frame of its own.
    const layout_check::Options goldBar{.beside = {"Your Gold:", Main::addCommas(Main::gold)}};
    ASSERT_TRUE(play.awaitWindow<ui::LocationInfo>("the preserve's window", 120, goldBar));
    EXPECT_TRUE(looks.look(shot("preserve"), goldBar));
}

// A lost battle's game-over screen.
TEST_F(RoadLooks, GameOver) {
    ASSERT_NO_FATAL_FAILURE(startFromSave([] { buildGame(3); }));
    Main::instance->showGameOver();
    play.scene.shell.pastMosaic();
    play.step(40);
    EXPECT_TRUE(look("game-over"));
}

} // namespace
} // namespace playthrough
