#pragma once
// The rival's fight on Amber Isle as the walking odds programs fight it (amber_isle_walk,
// amber_isle_hands): with the team and deity a walk made, the game saved first, the fight
// played to its end by the program's hands and settled by the game (its boxes closed with
// Escape, or the game-over screen reached), then the saved game loaded back onto the world
// map, as if the player had not gone.
#include <functional>

#include "battle/Battle.h"
#include "frame/FrameHarness.h"
#include "kit/ByteArray.h"

class AmberIsleFight {
public:
    static constexpr long SETTLE_LIMIT = 24 * 60 * 10;  // frames for a fight's end to be settled

    // Plays the battle on show to its result; the result, or -1 when it never came.
    using Play = std::function<int(Battle&)>;

    explicit AmberIsleFight(FrameHarness& harness) : harness_(harness) {}

    // The fight with the team and deity as they stand, played by `play` and settled; the
    // result, or -1 when the fight never began or never ended.
    int fight(const Play& play);

    // The game as it was saved before the fight, on the world map; false when it did not load.
    bool back();

private:
    FrameHarness& harness_;
    kit::ByteArray saved_;
};
