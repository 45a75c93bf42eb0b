/*
 * Brings the summons and plays the meeting that follows. Once isDue has answered true, start
 * advances the story and queues the letter, whose closing leads through doStart to a new Scene9.
 * Its startScene links the nine lines of the meeting into one chain of close callbacks that ends
 * in endScene.
 */
#include "cutscenes/Scene9.h"

#include "cutscenes/Scene6.h"
#include "cutscenes/Scene7.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "model/Deity.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"

namespace cutscenes {

namespace {
constexpr int SUMMONS_STEP = 4;
}  // namespace

const std::array<std::string, 10> Scene9::dialog{
    "$name, you are summoned at once to an emergency meeting on the astral plane. -- The Academy Head",
    "Welcome, $name. I bring terrible news: the Overgod of your world has been killed. It is a crime against "
    "the highest law of the gods.",
    "Killed? A god cannot be killed! A god only fades once its followers desert it.",
    "Welcome, $rival. That is what most believe. But a very powerful deity can kill another.",
    "Who did it? Whoever it was must be punished!",
    "I suspect one of the three upper deities: Boudri, Didevu or Aia. They are far too trusted for me to "
    "accuse them openly.",
    "I understand. You want the two of us to investigate quietly.",
    "Wise as always, $rival. You must both act fast, before the astral plane itself is harmed.",
    "I will see justice done!",
    "I won't let you down, Academy Head.",
};

// A location of -1 never brings the summons, whatever the story step. One beaten deity is enough;
// the other may still be waiting.
bool Scene9::isDue(int leftLocation) {
    if (leftLocation == -1 || map::MapPoint::getPart() != SUMMONS_STEP) return false;
    return Scene6::state == Scene6::BEATEN || Scene7::state == Scene7::BEATEN;
}

void Scene9::start() {
    // The step moves on before the letter opens, so isDue, which asks for step 4, no longer holds
    // and the letter is not sent twice.
    map::MapPoint::addProgress(STEP);
    Main::openMenuLater(Scene1::talk(Scene1::HEAD, dialog[0], &Scene9::doStart));
}

bool Scene9::doStart(ui::DialogBox& box) {
    // The result of then is itself a close callback; calling it at once with this box lets the
    // function serve as the letter's handler.
    return then([] {
        if (!Main::instance) return;
        Main::startMosaic();
        Main::instance->setView(std::make_shared<Scene9>(), false);
    })(box);
}

Scene9::Scene9() {
    MainMenu::drawBackground(graphics(), {0, 0, BACKDROP});
    Main::playBGM(MUSIC);
}

void Scene9::startScene() {
    if (!Main::player) return;
    int p = Scene1::playerPortrait(Main::player->gender, Main::player->alignment);
    int r = Scene1::rivalPortrait(Scene1::getPlayerGender(), Main::player->alignment);
    constexpr int H = Scene1::HEAD;
    // Indexed by row - 1, because dialog[0] is the letter: speakers[3] is the player, who says
    // dialog[4].
    const int speakers[] = {H, r, H, p, H, r, H, r, p};  // rows 1 to 9
    // The callback holds a shared pointer to the scene, so the scene lives at least as long as the
    // chain that will call its endScene.
    auto self = sharedAs<Scene9>();
    CloseCallback next = [self](ui::DialogBox& box) { return self->endScene(box); };
    // Built from the end backwards, since each box needs the callback that opens its successor.
    // Row 9 gets endScene, row 8 gets the opener of row 9, and so on to row 2; row 1 is then
    // opened directly.
    for (int row = 9; row >= 2; --row) next = nextTalk(speakers[row - 1], dialog[row], next);
    Main::openMenuLater(talk(speakers[0], dialog[1], next));
}

bool Scene9::endScene(ui::DialogBox& box) {
    return then([] {
        if (Main::instance) Main::instance->leaveArea(false);
    })(box);
}

}  // namespace cutscenes
