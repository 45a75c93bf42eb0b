// The end of a story battle as the battle plays it, and the automatic save before it.
#include "ConfrontationEnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "model/FollowerType.h"

using cutscenes_test::SceneStage;

namespace confrontation_end {

// remove returns false for a file that is not there, so this can be called with no save present.
void forgetAutosave() { std::filesystem::remove(std::filesystem::path(Main::SAVES_DIR) / "autosave"); }

bool autosaved() { return Main::saveExists("autosave"); }

void sturdyParty() {
    constexpr int LEVEL = 30, PLAYER_LEVEL = 45, KIND = 6, TRAINED_HP = 40000;
    Main::player->level = PLAYER_LEVEL;
    Main::player->exp = Main::player->experienceToNextLevel(PLAYER_LEVEL - 1);  // keeps the level after a win
    Main::player_team.clear();
    for (int i = 0; i < 2; ++i) {
        auto f = std::make_shared<Follower>(Main::player, FollowerType::list.at(KIND), LEVEL);
        // The order matters: the bonus is set first, updateLevel then works it into the maximum,
        // and fullHeal fills up to the new maximum.
        f->add_hp = TRAINED_HP;
        f->updateLevel();
        f->fullHeal();
        Main::player_team.push_back(f);
    }
}

std::string opponent() { return Main::isBattle() ? Main::getBattle().battle->enemy->name : ""; }

void fell(bool won) {
    auto& battle = *Main::getBattle().battle;
    // Team 2 is the opponent's side. Both operands are lvalues of one type, so the loop runs over
    // the real team, not a copy.
    for (auto& f : won ? battle.team2 : battle.team1) f->set_hp(0);
    if (won) battle.enemy->mp_deity = battle.enemy->mp_follower = 0;
}

bool fightTo(SceneStage& scene, bool won, int frames) {
    if (!Main::isBattle()) return false;
    scene.playThrough();  // warnings the battle opened with (a follower above its deity's level)
    // Taken before the frames run, because the battle screen may be gone when the result is read.
    auto battle = Main::getBattle().battle;
    fell(won);
    // Handed over means that the view has changed or the end handler has been used up. isBattle is
    // asked first, so getBattle is not called without a battle.
    auto handedOver = [] { return !Main::isBattle() || !Main::getBattle().onEnd; };
    for (int i = 0; i < frames && !handedOver(); ++i) scene.step();
    return handedOver() && battle->result == (won ? Battle::TEAM1_VICTORY : Battle::TEAM2_VICTORY);
}

std::vector<SceneStage::Page> dismissResults(SceneStage& scene) {
    std::vector<SceneStage::Page> seen;
    while (Main::isBattle() && scene.waitForBox() && SceneStage::plateName(*SceneStage::topBox()).empty()) {
        // One box at a time, so that a speaker's box coming next is left for the story.
        auto page = scene.playThrough(1);
        seen.insert(seen.end(), page.begin(), page.end());
    }
    return seen;
}

std::vector<SceneStage::Page> win(SceneStage& scene) {
    // EXPECT rather than ASSERT, since ASSERT needs a function returning void.
    EXPECT_TRUE(fightTo(scene, true));
    auto results = dismissResults(scene);
    auto shows = [&](const std::string& start) {
        return std::any_of(results.begin(), results.end(), [&](const auto& p) { return p.text.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(shows("Found ")) << "the gold paid out";
    EXPECT_TRUE(shows("You gained")) << "the result texts";
    return results;
}

void lose(SceneStage& scene) {
    EXPECT_TRUE(fightTo(scene, false));
    // No results are dismissed here: a defeat goes straight to the change of view.
    scene.shell.pastMosaic();
}

} // namespace confrontation_end
