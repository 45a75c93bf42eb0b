#pragma once
// The end of a story battle as the battle plays it: one side's followers all fall (a
// beaten opponent with no mana left), the battle decides on its next tick, shows its
// caption and hands over to the fight's end handler; a won battle then shows its gold
// and result texts, which the player dismisses before the story goes on. Also the
// automatic save that a fight writes before it starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "SceneStage.h"
#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "model/FollowerType.h"

namespace confrontation_end {

inline void forgetAutosave() { std::filesystem::remove(std::filesystem::path(Main::SAVES_DIR) / "autosave"); }
inline bool autosaved() { return Main::saveExists("autosave"); }

// A party that outlasts the opening ticks of any story battle (while the story's last
// box slides away and the test steps in): two followers at level 30, hardened by long
// training, under a player far enough above them that they still fight after the
// levels they gain.
inline void sturdyParty() {
    constexpr int LEVEL = 30, PLAYER_LEVEL = 45, KIND = 6, TRAINED_HP = 40000;
    Main::player->level = PLAYER_LEVEL;
    Main::player->exp = Main::player->experienceToNextLevel(PLAYER_LEVEL - 1);  // keeps the level after a win
    Main::player_team.clear();
    for (int i = 0; i < 2; ++i) {
        auto f = std::make_shared<Follower>(Main::player, FollowerType::list.at(KIND), LEVEL);
        f->add_hp = TRAINED_HP;
        f->updateLevel();
        f->fullHeal();
        Main::player_team.push_back(f);
    }
}

// The name of the deity the battle on screen is fought against; "" with no battle.
inline std::string opponent() { return Main::isBattle() ? Main::getBattle().battle->enemy->name : ""; }

// Fells the losing side of the battle on screen; a beaten opponent has no mana left for
// a last spell at the player's team.
inline void fell(bool won) {
    auto& battle = *Main::getBattle().battle;
    for (auto& f : won ? battle.team2 : battle.team1) f->set_hp(0);
    if (won) battle.enemy->mp_deity = battle.enemy->mp_follower = 0;
}

// Fells the losing side and runs frames until the battle screen has handed over; false
// when no battle is on, or it never hands over with the expected result.
inline bool fightTo(SceneStage& scene, bool won, int frames = 2000) {
    if (!Main::isBattle()) return false;
    scene.playThrough();  // warnings the battle opened with (a follower above its deity's level)
    auto battle = Main::getBattle().battle;
    fell(won);
    auto handedOver = [] { return !Main::isBattle() || !Main::getBattle().onEnd; };
    for (int i = 0; i < frames && !handedOver(); ++i) scene.step();
    return handedOver() && battle->result == (won ? Battle::TEAM1_VICTORY : Battle::TEAM2_VICTORY);
}

// Dismisses the boxes over the battle screen that have no speaker (gold, results), until the
// fight's continuation has changed the view or opened a speaker's box; the pages seen.
inline std::vector<SceneStage::Page> dismissResults(SceneStage& scene) {
    std::vector<SceneStage::Page> seen;
    while (Main::isBattle() && scene.waitForBox() && SceneStage::plateName(*SceneStage::topBox()).empty()) {
        auto page = scene.playThrough(1);
        seen.insert(seen.end(), page.begin(), page.end());
    }
    return seen;
}

// A won battle settled: handed over, its gold and result texts read; the pages seen.
inline std::vector<SceneStage::Page> win(SceneStage& scene) {
    EXPECT_TRUE(fightTo(scene, true));
    auto results = dismissResults(scene);
    auto shows = [&](const std::string& start) {
        return std::any_of(results.begin(), results.end(), [&](const auto& p) { return p.text.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(shows("Found ")) << "the gold paid out";
    EXPECT_TRUE(shows("You gained")) << "the result texts";
    return results;
}

// A lost battle: handed over and past the change of view to what follows.
inline void lose(SceneStage& scene) {
    EXPECT_TRUE(fightTo(scene, false));
    scene.shell.pastMosaic();
}

} // namespace confrontation_end
