#pragma once
// The stage the game is shown on, or none while no game runs: the battle's buttons and
// selectors listen to it for a release anywhere on the screen.
#include "Main.h"
#include "kit/Stage.h"

inline kit::Stage* gameStage() { return Main::instance ? Main::instance->stage() : nullptr; }
