#pragma once
// The exiled goddess at the end of the second cave quest, banished in mortal form, whose rebellion the player was sent to quell.
// Opened by the goddess's object of the cave quest; the shape and the battle's ending are those of EncounterScene.
#include <array>
#include <memory>
#include <string>

#include "cutscenes/EncounterScene.h"

namespace cutscenes {

class Scene17 : public EncounterScene {
public:
    static constexpr int SPEAKER = 31;
    static const std::array<std::string, 5> dialog;
    static const Setup setup;

    explicit Scene17(std::shared_ptr<world::Area> area);
};

}  // namespace cutscenes
