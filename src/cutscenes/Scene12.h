#pragma once
// The Ice Lord, once a man, who lives on by eating the essence of deities, met in his den in a tundra area.
// Opened by the Ice Lord's object of a tundra area; the shape and the battle's ending are those of EncounterScene.
#include <array>
#include <memory>
#include <string>

#include "cutscenes/EncounterScene.h"

namespace cutscenes {

class Scene12 : public EncounterScene {
public:
    static constexpr int SPEAKER = 23;
    static const std::array<std::string, 6> dialog;
    static const Setup setup;

    Scene12(std::shared_ptr<world::Area> area, const world::Followers& party);
};

}  // namespace cutscenes
