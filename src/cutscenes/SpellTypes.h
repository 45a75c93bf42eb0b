#pragma once
// The magic trial's panel of eight damage types for one enemy, and Ell's cast against
// it: the first pick is the best of the 16 castable types (random among equals), which
// Ell casts for its points when they are above 0; then, after a +2 first pick, the best
// type that is not +2; all other picks are the weakest types left. The buttons stand in
// ascending type order. Shard is never offered.
#include <array>
#include <memory>

#include "kit/Sprite.h"
#include "model/FollowerType.h"

namespace cutscenes {

class MagicBattle;

namespace _MagicBattle {

class SpellTypes : public kit::Sprite {
public:
    static constexpr int OFFERED = 8;
    static constexpr int CASTABLE = 16;  // types 0 to 15
    static constexpr double X = 60, Y = 188, BUTTON = 32;

    // The trial is observed: it owns the panel.
    explicit SpellTypes(MagicBattle* battle);

    MagicBattle* battle;

    // Rebuilds the panel for the kind; answers {Ell's points, Ell's type}.
    virtual std::array<int, 2> setType(const FollowerType& kind);
    static int compareI(int a, int b) { return a - b; }
};

}  // namespace _MagicBattle
}  // namespace cutscenes
