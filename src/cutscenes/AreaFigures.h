#pragma once
// The story's answer when the party meets one of its figures on an area (world::AreaStory):
// the encounter scenes of the ice-cream keeper, the Ice Lord and the merfolk gathering, the
// fights of the guardians of the tomb and the sky, and the crystal caves, entered straight
// from the tundra. The game installs one, a function-local static of
// controller/LayerHooks.cpp that lives as long as the program.
#include "world/AreaStory.h"

namespace cutscenes {

class AreaFigures final : public world::AreaStory {
public:
    void meet(Figure figure, world::Area& area, world::Followers& party, int x, int y) override;
};

}  // namespace cutscenes
