/*
 * Plays a six-line talk through EncounterScene, then lets the player fight or leave. The
 * constructor hands the setup and a copy of the lines to the base. lastStep supplies the callback
 * for the end of the talk; it runs showChoice, which opens the choice window, and the picked row
 * comes back to handleChoice. Each callback holds a shared pointer to the scene, so the scene
 * stays alive until the choice is answered.
 */
#include "cutscenes/Scene11.h"

#include "shell/Main.h"
#include "ui/ChoiceDialog.h"

namespace cutscenes {

const std::array<std::string, 6> Scene11::dialog{
    "What is going on down here?",
    "This is a gathering of the merfolk. We meet to share the ancient wisdom of the waters.",
    "But you're a human, not a merfolk!",
    "I drowned as a child, and the merfolk raised me. Now I am one of their most respected aquamancers.",
    "Could you teach me some of this water wisdom?",
    "Certainly not! This gathering is private, and outsiders are never taught. You must leave at once.",
};

const EncounterScene::Setup Scene11::setup{
    .backdrop = 1,
    .speaker = SPEAKER,
    .playerFirst = true,
    .alignment = 1,
    .battleBackdrop = 1,
    .team = {{72, 19, 5, 26}, {19, 19}, {29, 19}, {73, 20}, {74, 21}, {23, 19}},
};

Scene11::Scene11(std::shared_ptr<world::Area> area, const world::Followers& party)
    : EncounterScene(setup, {dialog.begin(), dialog.end()}, std::move(area), &party) {}

EncounterScene::CloseCallback Scene11::lastStep() {
    auto self = sharedAs<Scene11>();
    return [self](ui::DialogBox& box) { return self->showChoice(box); };
}

bool Scene11::showChoice(ui::DialogBox& box) {
    auto self = sharedAs<Scene11>();
    return then([self] {
        Main::openMenuLater(std::make_shared<ui::ChoiceDialog>(
            std::vector<std::string>{"Stay & Fight", "Leave"}, std::vector<int>{FIGHT_ICON, LEAVE_ICON},
            [self](int index) { self->handleChoice(index); },
            // Closing it is leaving: a click beside it is no answer.
            ui::ChoiceOptions{.selectable = {}, .frame = ui::FrameStyle::Flat, .outsideCloses = false}));
    })(box);
}

// The index follows the order of the labels in showChoice: 0 is fight and 1 is leave, so labels,
// icons and constants must change together. Any index other than these and -1 does nothing.
void Scene11::handleChoice(int index) {
    if (index == FIGHT) fight();
    else if (index == LEAVE || index == -1) backToArea();
}

}  // namespace cutscenes
