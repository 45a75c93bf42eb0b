/*
 * Supplies the Ice Lord's six lines and his battle team to EncounterScene, which runs the talk; no
 * step is overridden here.
 */
#include "cutscenes/Scene12.h"

namespace cutscenes {

const std::array<std::string, 6> Scene12::dialog{
    "Ah, how nice. Another unsuspecting deity has wandered into my den.",
    "Who... or what... are you?",
    "I forgot my name long ago. They call me the Ice Lord. I was human once, until I found the secret of "
    "immortality.",
    "Only deities are immortal!",
    "Only deities, and those who consume their essence. I have lived on deities for centuries, and yours will "
    "be next.",
    "You won't take my essence without a fight!",
};

// playerFirst is left at its default, unlike in Scene11, because row 0 of the dialog is the Ice
// Lord's and the player answers in row 1.
const EncounterScene::Setup Scene12::setup{
    .backdrop = 7,
    .speaker = SPEAKER,
    .alignment = 1,
    .team = {{39, 19}, {70, 20}, {38, 19}, {75, 19}, {76, 19}, {77, 21}},
};

Scene12::Scene12(std::shared_ptr<world::Area> area, const world::Followers& party)
    : EncounterScene(setup, {dialog.begin(), dialog.end()}, std::move(area), &party) {}

}  // namespace cutscenes
