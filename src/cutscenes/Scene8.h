#pragma once
// The keeper of the sacred ice cream, met in its cave in a tundra area, who will not let its secret leave the cave.
// Opened by the ice-cream seller's object of a tundra area; the shape and the battle's ending are those of EncounterScene.
#include <array>
#include <memory>
#include <string>

#include "cutscenes/EncounterScene.h"

namespace cutscenes {

class Scene8 : public EncounterScene {
public:
    static constexpr int SPEAKER = 21;
    static const std::array<std::string, 5> dialog;
    static const Setup setup;

    Scene8(std::shared_ptr<world::Area> area, const world::Followers& party);
};

}  // namespace cutscenes
