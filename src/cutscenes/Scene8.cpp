/*
 * Supplies the words, the battle data and the constructor arguments for one encounter, while
 * EncounterScene does the running of it.
 */
#include "cutscenes/Scene8.h"

namespace cutscenes {

const std::array<std::string, 5> Scene8::dialog{
    "Who dares to enter the house of the sacred ice cream?!",
    "Ice cream? What is ice cream? And what are you supposed to be?",
    "You stumbled in here by accident, didn't you? Ice cream is far too wonderful to explain to the likes of "
    "you. I guard its secret, and I am made of it!",
    "Sounds delicious. Why not join me? I am on a quest to become the Overgod of Voviza!",
    "The world is not ready! Ice cream will not be invented for ages yet, and its secret must never leave this "
    "cave. So you must be destroyed!",
};

// Designated initialisers must keep the order in which Setup declares its members, or this will
// not compile.
const EncounterScene::Setup Scene8::setup{
    .backdrop = 7,
    .speaker = SPEAKER,
    .alignment = 1,
    .team = {{71, 16}, {1, 15}, {70, 15}, {38, 14}, {24, 15, 3, 24}, {24, 14, 3, 24}},
};

// The party is handed on as a pointer to the caller's object, not as a copy, while the area's
// shared ownership is moved into the base.
Scene8::Scene8(std::shared_ptr<world::Area> area, const world::Followers& party)
    : EncounterScene(setup, {dialog.begin(), dialog.end()}, std::move(area), &party) {}

}  // namespace cutscenes
