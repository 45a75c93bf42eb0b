/*
 * Plays a talk, a boss battle and a closing talk, then the ending of the game. It is a plain
 * sprite that begins by itself on reaching the stage, and it starts its battle through
 * EncounterBattle. The first half passes its area to a second object, which plays the remaining
 * dialogue. From endGame on the steps are static and need no scene, which lets Scene19 finish
 * through the same path.
 */
#include "cutscenes/Scene20.h"

#include "battle/Battle.h"
#include "kit/Event.h"
#include "map/MapPoint.h"
#include "model/Deity.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "ui/BounceWriter.h"
#include "world/Area.h"

namespace cutscenes {

// Rows 0 to 6 lead to the battle, row 7 follows the victory, and rows 8 to 11 belong to the second
// half.
const std::array<std::string, 12> Scene20::dialog{
    "You must be Death. They say you keep a portal that reaches every planet without leaving the physical "
    "plane.",
    "An immortal, here? How surprising. What would you want with my door?",
    "I am the Overgod of this world. That makes me your Overgod too.",
    "I know little of the concerns of the living.",
    "Then let me ask again. The door?",
    "The door is for my use alone. There are no exceptions.",
    "Then I will borrow it anyway. If I have to fight you for it, so be it!",
    "I was not made for fighting immortals. How disappointing. Take the door, then.",
    "Beaten me here too, have you? I have searched for this place for ages!",
    "I had to talk Death into lending me the portal by myself.",
    "And you were going to leave without a word to me?",
    "Of course not. You choose where we go first.",
};

const std::vector<EncounterFollower> Scene20::team{armed(126, 34), armed(125, 34), armed(127, 35),
                                                   armed(97, 33),  armed(101, 33), armed(124, 33)};

// No shared_ptr owns the object while its constructor runs, so the dialogue, whose callbacks need
// sharedAs, is left to init.
Scene20::Scene20(std::shared_ptr<world::Area> areaIn, bool secondHalfIn) : area(std::move(areaIn)), part2(secondHalfIn) {
    MainMenu::drawBackground(graphics(), {0, 0, BACKDROP});
    addEventListener(kit::Event::ADDED_TO_STAGE, this, &Scene20::init);
}

void Scene20::init(kit::Event&) {
    // The listener goes first, so that adding the scene to a stage again cannot open the dialogue
    // twice.
    removeEventListener(kit::Event::ADDED_TO_STAGE, this, &Scene20::init);
    if (!Main::player) return;
    int p = Scene1::playerPortrait(Main::player->gender, Main::player->alignment);
    if (!part2) {
        auto self = sharedAs<Scene20>();
        CloseCallback next = [self](ui::DialogBox& box) { return self->startBattle(box); };
        // Built from the last box back: row 6 gets the battle step, row 5 gets row 6, and so on.
        // Even rows are the player's, odd rows Death's; row 0 is opened directly.
        for (int row = 6; row >= 1; --row) next = nextTalk(row % 2 == 0 ? p : DEATH, dialog[row], next);
        Main::openMenuLater(talk(p, dialog[0], next));
        return;
    }
    int r = Scene1::rivalPortrait(Scene1::getPlayerGender(), Main::player->alignment);
    CloseCallback next = &Scene20::_endGame;
    next = nextTalk(p, dialog[11], next);
    next = nextTalk(r, dialog[10], next);
    next = nextTalk(p, dialog[9], next);
    Main::openMenuLater(talk(r, dialog[8], next));
}

bool Scene20::startBattle(ui::DialogBox& box) {
    auto self = sharedAs<Scene20>();
    return then([self] { self->fight(); })(box);
}

// The callback holds the scene strongly, keeping it and its area alive until the battle is
// settled. Without an area the backdrop falls back to 0.
void Scene20::fight() {
    auto self = sharedAs<Scene20>();
    EncounterBattle::start(team, {.alignment = ALIGNMENT, .backdrop = area ? area->getType() : 0},
                           [self](Battle& battle) {
                               EncounterBattle::settle(battle, self->area, [self] { self->_endBattle(); });
                           });
}

void Scene20::_endBattle() {
    auto self = sharedAs<Scene20>();
    Main::openMenuLater(talk(DEATH, dialog[7], [self](ui::DialogBox& box) { return self->startPart2(box); }));
}

// The area is copied out first, so the step can hand it to the second half without holding on to
// this scene.
bool Scene20::startPart2(ui::DialogBox& box) {
    auto a = area;
    return then([a] {
        if (!Main::instance) return;
        Main::startMosaic();
        Main::instance->setView(std::make_shared<Scene20>(a, true), false);
    })(box);
}

// Wraps endGame as a close step; endGame itself takes no box, so other scenes can wrap it too.
bool Scene20::_endGame(ui::DialogBox& box) { return then(&Scene20::endGame)(box); }

// The last step is recorded before the text and the credits begin, so it does not depend on their
// finishing.
void Scene20::endGame() {
    map::MapPoint::addProgress(LAST_STEP);
    Main::openMenuLater(ui::BounceWriter::create({.color = 0xFFFFFF,
                                                  .size = END_SIZE,
                                                  .text = THE_END,
                                                  .x = END_X,
                                                  .y = END_Y,
                                                  .extra = END_HOLD,
                                                  .delay = END_DELAY,
                                                  .onEnd = &Scene20::credits}));
}

void Scene20::credits() {
    Main::showCredits([] {
        if (Main::instance) Main::instance->leaveArea();
    });
}

}  // namespace cutscenes
