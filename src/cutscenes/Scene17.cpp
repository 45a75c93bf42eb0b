/*
 * Supplies the lines, setup and six-strong team of one encounter and passes them, with the area,
 * to EncounterScene, which provides the behaviour.
 */
#include "cutscenes/Scene17.h"

namespace cutscenes {

const std::array<std::string, 5> Scene17::dialog{
    "How dare you! Exiled to this dungeon, and now a god in good standing comes to mock me?!",
    "I'm not here to mock you. I was sent to put an end to your rebellion.",
    "I only make the best of it. Banished to these caves in a mortal form, what else is there to do?",
    "You should spend your time in quiet, thinking about why you deserved your punishment.",
    "I will hear no more of this! If you want to quell me, you will have to do it by force!",
};

const EncounterScene::Setup Scene17::setup{
    .backdrop = 1,
    .veil = true,
    .speaker = SPEAKER,
    .alignment = 2,
    .endsQuest = true,
    .team = {armed(115, 30), armed(112, 29), armed(114, 29), armed(116, 30), armed(86, 29), armed(117, 31)},
};

// The lines go over as a begin/end range, so this constructor need not change when the array's
// size does. The area pointer is moved on, leaving the parameter empty.
Scene17::Scene17(std::shared_ptr<world::Area> area)
    : EncounterScene(setup, {dialog.begin(), dialog.end()}, std::move(area), nullptr) {}

}  // namespace cutscenes
