#pragma once
// A whole game played on a headless stage with a fixed seed: the driver at the controls,
// battles at the quickest speed and the tutorial turned off in the options (as a player
// may have them), and the ways between steps that every part of the playthrough shares:
// saving through the pause menu's save screen and loading through the title screen's
// load screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "Driver.h"
#include "battle/Battle.h"
#include "kit/Random.h"
#include "model/Deity.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/MainMenu.h"
#include "ui/ConfirmWindow.h"
#include "ui/DragScrollWindow.h"
#include "ui/LoadGame.h"
#include "ui/SaveGame.h"
#include "ui/SaveSlot.h"

namespace playthrough {

// The hotbar slot of Convert: a new deity's hotbar starts with it, and the tutorial puts it there.
inline constexpr int CONVERT_SLOT = 0;

class Playthrough : public ::testing::Test {
protected:
    static constexpr uint64_t SEED = 20261212;
    Driver play;

    void SetUp() override {
        kit::Random::seed(SEED);
        Main::setHelp(999);
        Main::setSpeed(BattleRenderer::MIN_FR);
    }

    // A game of a Good deity at a step of the story, with a deity and a full team of
    // the hardiest kinds at the highest levels and gold to spend: what a long road would
    // reach.
    static void buildGame(int storyStep) {
        Main::newGame("Orla", 0, GOOD, FIRST_KIND);
        Main::player->gainExp(Main::player->experienceToNextLevel(Deity::MAX_LEVEL - 1));
        std::vector<FollowerType::Ptr> kinds(FollowerType::list.begin(), FollowerType::list.begin() + FollowerType::TOTAL);
        auto might = [](const FollowerType::Ptr& k) {
            Follower f(Main::player, k, FollowerType::MAX_LEVEL);
            return f.max_hp() * (f.skl() + f.def());
        };
        std::stable_sort(kinds.begin(), kinds.end(), [&](const auto& a, const auto& b) { return might(a) > might(b); });
        Main::player_team.clear();
        for (int i = 0; i < Battle::MAX_SIZE; ++i)
            Main::player_team.push_back(std::make_shared<Follower>(Main::player, kinds[i], FollowerType::MAX_LEVEL,
                                                                   bestWeapon(false), bestWeapon(true)));
        Main::gold = 5000;
        Main::item_list[ROPE] = 30;
        map::MapPoint::setProgress(storyStep);
    }
    static constexpr int GOOD = 2, FIRST_KIND = 12;
    // The id of the most damaging melee or ranged weapon of the catalogue.
    static int bestWeapon(bool ranged) {
        int best = ranged ? 21 : 0;
        for (const auto& e : Equipment::list)
            if (e && e->ranged == ranged && e->damage > Equipment::list[best]->damage) best = e->id;
        return best;
    }

    // Steps the battle on screen to its end (the deity's followers fight by their rules),
    // reading the boxes it opens (a guard's words, the results) as they come, and the
    // battles that follow it at once (reinforcements), until the screen hands over.
    ::testing::AssertionResult fightOut() {
        auto readingBoxes = [this](auto done) {
            return [this, done] {
                if (dynamic_cast<ui::DialogBox*>(Main::peekLast())) play.readBoxes();
                return done();
            };
        };
        for (int fights = 0; fights < MAX_FIGHTS && Main::isBattle(); ++fights) {
            auto battle = Driver::battle().battle;
            if (auto r = play.await("the end of the battle",
                                    readingBoxes([&] { return battle->result != Battle::IN_PROGRESS; }), 20000);
                !r)
                return r;
            if (auto r = play.await("the battle screen to hand over", readingBoxes([&] {
                                        return !Main::isBattle() || Driver::battle().battle != battle;
                                    }), 2000);
                !r)
                return r;
        }
        return play.await("the battle screen to hand over", [] { return !Main::isBattle(); }, 1);
    }
    static constexpr int MAX_FIGHTS = 4;

    // Walks to the goal until done() holds; groups met on the way are fought and their
    // results closed. With `heal`, a team left hurt by a battle first drinks at the nearest healing
    // fountain, as a player would before going on.
    ::testing::AssertionResult reach(std::pair<int, int> goal, const std::function<bool()>& done, bool heal = true) {
        for (int tries = 0; tries < 12; ++tries) {
            if (auto r = play.walkTo(goal); !r) return r;
            if (Main::isBattle()) {
                if (auto r = fightOut(); !r) return r;
                if (auto r = play.settle("the area after a battle", [] { return Main::isArea(); }); !r) return r;
                if (heal && hurt())
                    if (auto r = recover(); !r) return r;
            }
            if (done()) return ::testing::AssertionSuccess();
            if (Main::isArea() && !Driver::nothingOpen()) play.settle("the area", [] { return Main::isArea(); });
            if (done()) return ::testing::AssertionSuccess();
            if (!Main::isArea()) return ::testing::AssertionFailure() << "left the area; " << Driver::whereAmI();
        }
        return ::testing::AssertionFailure() << "never got to (" << goal.first << ", " << goal.second << ")";
    }
    // Whether a follower of the team is down or below half its hit points.
    static bool hurt() {
        return std::any_of(Main::player_team.begin(), Main::player_team.end(),
                           [](const auto& f) { return f->hp() < f->max_hp() / 2; });
    }
    ::testing::AssertionResult recover() {
        if (canRopeOut()) return ropeOutAndBack();
        auto fountain = AreaMap::nearest(Driver::area().layout().firstSpecial() + world::EventLayout::HEAL_FOUNTAIN);
        if (!fountain) return ::testing::AssertionSuccess();
        return reach(*fountain, [] { return Main::isArea() && Driver::nothingOpen() && !hurt(); }, false);
    }
    // In a quest with guards on every way, a player with ropes climbs out instead (leaving
    // heals the team) and travels back in, to stand where the rope was tied.
    bool canRopeOut() const { return !questPoint.empty() && Main::item_list[ROPE] > 0; }
    ::testing::AssertionResult ropeOutAndBack() {
        if (auto r = play.pauseMenu("Leave Area"); !r) return r;
        if (auto r = play.awaitWindow<ui::ConfirmWindow>("the rope's offer") ? play.clickButton("Yes")
                                                                             : ::testing::AssertionFailure();
            !r)
            return r << " (no rope offered)";
        if (auto r = play.settle("the world map after the rope", [] { return Main::isMap(); }); !r) return r;
        if (auto r = play.travelTo(questPoint); !r) return r;
        return play.settle("the quest again", [] { return Main::isArea(); });
    }
    // The quest point whose area the team is in, for climbing out and back; "" for none.
    std::string questPoint;
    static constexpr int ROPE = 6;

    // The row of a save or load screen whose slot is named so (a titled row by its title).
    static ui::SaveSlot* row(ui::DragScrollWindow& list, const std::string& name) {
        for (int i = 0; i < list.content().numChildren(); ++i)
            if (auto* r = dynamic_cast<ui::SaveSlot*>(list.content().getChildAt(i)))
                if (r->_name ? *r->_name == name : Driver::findText(*r, name) != nullptr) return r;
        return nullptr;
    }
    // Saves the game on the map into a new slot through the pause menu; the slot's name.
    std::string saveThroughMenu() {
        EXPECT_TRUE(play.pauseMenu("Save"));
        auto screen = play.awaitWindow<ui::SaveGame>("the save screen");
        if (!screen) return "";
        std::string name = screen->newSlotName();
        auto* fresh = row(*screen, "New Save Slot");
        EXPECT_NE(fresh, nullptr) << "the save screen offers a new slot";
        if (!fresh) return "";
        play.clickOn(*fresh, 150, 20);
        auto box = play.awaitWindow<ui::DialogBox>("the saved message");
        EXPECT_TRUE(box && box->getText() == "Game Successfully Saved!") << Driver::whereAmI();
        EXPECT_TRUE(play.settle("the world map", [] { return Main::isMap(); }));
        return name;
    }
    // From the world map to the title screen, without saving.
    void quitToTitle() {
        ASSERT_TRUE(play.pauseMenu("End Game"));
        ASSERT_TRUE(play.awaitWindow<ui::ConfirmWindow>("the question before quitting"));
        ASSERT_TRUE(play.clickButton("Yes"));
        ASSERT_TRUE(play.awaitView<MainMenu>("the title screen"));
    }
    // From the title screen, loads the slot through the load screen.
    void loadFromTitle(const std::string& name) {
        ASSERT_TRUE(play.await("the title screen", [] { return dynamic_cast<MainMenu*>(Main::instance->getView()); }));
        ASSERT_TRUE(play.titleChoice("Load Game"));
        auto screen = play.awaitWindow<ui::LoadGame>("the load screen");
        ASSERT_NE(screen, nullptr);
        auto* slot = row(*screen, name);
        ASSERT_NE(slot, nullptr) << "the load screen lists " << name;
        ASSERT_TRUE(slot->data) << name << " previews as a saved game";
        play.clickOn(*slot, 150, 40);
        ASSERT_TRUE(play.await("the loaded game", [] { return !dynamic_cast<MainMenu*>(Main::instance->getView()); }));
        play.scene.shell.pastMosaic();
    }
    // A game set up through the model (the state a longer road would have reached),
    // shown on the world map, saved through the save screen, left for the title screen
    // and loaded back: the later parts of the playthrough start so.
    void startFromSave(const std::function<void()>& build) {
        build();
        Main::instance->setView(std::make_shared<map::MapRenderer>(), true);
        play.scene.shell.pastMosaic();
        ASSERT_TRUE(play.settle("the world map", [] { return Main::isMap(); }));
        saveQuitAndLoad();
    }
    // Saved through the save screen, quit to the title, the game forgotten, and loaded
    // back through the load screen onto the world map.
    void saveQuitAndLoad() {
        std::string slot = saveThroughMenu();
        ASSERT_FALSE(slot.empty());
        ASSERT_NO_FATAL_FAILURE(quitToTitle());
        Main::resetGame();
        ASSERT_NO_FATAL_FAILURE(loadFromTitle(slot));
        ASSERT_TRUE(play.settle("the loaded world map", [] { return Main::isMap(); }));
    }
};

} // namespace playthrough
