#pragma once
// Bogral, a creature older than the deities, at the end of the volcano quest.
// Opened by Bogral's object of the volcano quest; the shape and the battle's ending are those of EncounterScene.
#include <array>
#include <memory>
#include <string>

#include "cutscenes/EncounterScene.h"

namespace cutscenes {

class Scene18 : public EncounterScene {
public:
    static constexpr int SPEAKER = 32;
    static const std::array<std::string, 5> dialog;
    static const Setup setup;

    explicit Scene18(std::shared_ptr<world::Area> area);
};

}  // namespace cutscenes
