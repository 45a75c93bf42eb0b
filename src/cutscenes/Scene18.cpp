/*
 * Supplies the lines, setup and team of another encounter and leaves its course to EncounterScene,
 * to which the constructor passes them along with the area.
 */
#include "cutscenes/Scene18.h"

namespace cutscenes {

const std::array<std::string, 5> Scene18::dialog{
    "Mmm... what a tasty little snack has come to me for breakfast.",
    "I am no snack! I am a deity, and the future Overgod!",
    "My kind is older than your deities. We have never served any overgod.",
    "You will serve me all the same!",
    "Such a confident little deity. I will play with you a while before I eat you.",
};

// Setup members not named here, such as veil, keep the defaults of Setup.
const EncounterScene::Setup Scene18::setup{
    .backdrop = 8,
    .speaker = SPEAKER,
    .alignment = 1,
    .endsQuest = true,
    .team = {armed(120, 30), armed(123, 31), armed(119, 29), armed(122, 29), armed(121, 29), armed(118, 30)},
};

Scene18::Scene18(std::shared_ptr<world::Area> area)
    : EncounterScene(setup, {dialog.begin(), dialog.end()}, std::move(area), nullptr) {}

}  // namespace cutscenes
