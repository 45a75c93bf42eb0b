#pragma once
// The end of a story battle as the battle plays it: one side's followers all fall (a
// beaten opponent with no mana left), the battle decides on its next tick, shows its
// caption and hands over to the fight's end handler; a won battle then shows its gold
// and result texts, which the player dismisses before the story goes on. Also the
// automatic save that a fight writes before it starts.
#include <string>
#include <vector>

#include "SceneStage.h"

namespace confrontation_end {

// The automatic save a fight writes: removed; whether it is there.
void forgetAutosave();
bool autosaved();

// A party that outlasts the opening ticks of any story battle (while the story's last
// box slides away and the test steps in): two followers at level 30, hardened by long
// training, under a player far enough above them that they still fight after the
// levels they gain.
void sturdyParty();

// The name of the deity the battle on screen is fought against; "" with no battle.
std::string opponent();

// Fells the losing side of the battle on screen; a beaten opponent has no mana left for
// a last spell at the player's team.
void fell(bool won);

// Fells the losing side and runs frames until the battle screen has handed over; false
// when no battle is on, or it never hands over with the expected result.
bool fightTo(cutscenes_test::SceneStage& scene, bool won, int frames = 2000);

// Dismisses the boxes over the battle screen that have no speaker (gold, results), until the
// fight's continuation has changed the view or opened a speaker's box; the pages seen.
std::vector<cutscenes_test::SceneStage::Page> dismissResults(cutscenes_test::SceneStage& scene);

// A won battle settled: handed over, its gold and result texts read; the pages seen.
std::vector<cutscenes_test::SceneStage::Page> win(cutscenes_test::SceneStage& scene);

// A lost battle: handed over and past the change of view to what follows.
void lose(cutscenes_test::SceneStage& scene);

} // namespace confrontation_end
