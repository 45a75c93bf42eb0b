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
#include "tessary/LoadGame.h"
#include "tessary/SaveGame.h"
#include "tessary/SaveSlot.h"
#include "ui/ConfirmWindow.h"
#include "ui/DragScrollWindow.h"

namespace playthrough {

// The hotbar slot of Convert: a new deity's hotbar starts with it, and the tutorial puts it there.
inline constexpr int CONVERT_SLOT = 0;

class Playthrough : public ::testing::Test {
protected:
    static constexpr uint64_t SEED = 20261212;
    Driver play;

    void SetUp() override;

    // A game of a Good deity at a step of the story, with a deity and a full team of
    // the hardiest kinds at the highest levels and gold to spend: what a long road would
    // reach.
    static void buildGame(int storyStep);
    static constexpr int GOOD = 2, FIRST_KIND = 12;
    // The id of the most damaging melee or ranged weapon of the catalogue.
    static int bestWeapon(bool ranged);

    // Steps the battle on screen to its end (the deity's followers fight by their rules),
    // reading the boxes it opens (a guard's words, the results) as they come, and the
    // battles that follow it at once (reinforcements), until the screen hands over.
    ::testing::AssertionResult fightOut();
    static constexpr int MAX_FIGHTS = 4;

    // Walks to the goal until done() holds; groups met on the way are fought and their
    // results closed. With `heal`, a team left hurt by a battle first drinks at the nearest healing
    // fountain, as a player would before going on.
    ::testing::AssertionResult reach(std::pair<int, int> goal, const std::function<bool()>& done, bool heal = true);
    // The same where hidden ambushes lie on the way (quests without signs): a battle an
    // ambush opens is fought out and the walk taken up again.
    ::testing::AssertionResult reachPastAmbushes(std::pair<int, int> goal, const std::function<bool()>& done);
    static constexpr int MAX_AMBUSHES = 24, AMBUSH_FRAMES = 120;
    // Whether a follower of the team is down or below half its hit points.
    static bool hurt();
    ::testing::AssertionResult recover();
    // In a quest with guards on every way, a player with ropes climbs out instead (leaving
    // heals the team) and travels back in, to stand where the rope was tied.
    bool canRopeOut() const { return !questPoint.empty() && Main::item_list[ROPE] > 0; }
    ::testing::AssertionResult ropeOutAndBack();
    // The quest point whose area the team is in, for climbing out and back; "" for none.
    std::string questPoint;
    static constexpr int ROPE = 6;

    // The row of a save or load screen whose slot is named so (a titled row by its title).
    static ui::SaveSlot* row(ui::DragScrollWindow& list, const std::string& name);
    // Saves the game on the map into a new slot through the pause menu; the slot's name.
    std::string saveThroughMenu();
    // From the world map to the title screen, without saving.
    void quitToTitle();
    // From the title screen, loads the slot through the load screen.
    void loadFromTitle(const std::string& name);
    // A game set up through the model (the state a longer road would have reached),
    // shown on the world map, saved through the save screen, left for the title screen
    // and loaded back: the later parts of the playthrough start so.
    void startFromSave(const std::function<void()>& build);
    // Saved through the save screen, quit to the title, the game forgotten, and loaded
    // back through the load screen onto the world map.
    void saveQuitAndLoad();
};

} // namespace playthrough
