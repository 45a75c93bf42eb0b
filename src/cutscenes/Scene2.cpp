/*
 * Plays two dialogues with a battle between them, each dialogue in its own scene object. The last
 * box of the first half starts the battle, whose callback puts a new Scene2 for the second half on
 * view; the last box there records the progress and leaves the area. The steps after the dialogue
 * are static, so they do not depend on the object that began the chain.
 */
#include "cutscenes/Scene2.h"

#include "map/MapConfrontation.h"
#include "map/MapPoint.h"
#include "model/Deity.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"

namespace cutscenes {

const std::array<std::string, 10> Scene2::dialog{
    "Look at those pitiful weaklings you call followers!",
    "I've been waiting here for ages. This island is mine!",
    "Number two as always. With followers like those, the island is as good as mine.",
    "Then let's settle it, $rival. A battle: the winner gets the island!",
    "Get ready to lose!",
    "Ha! The island is mine!",
    "Keep your island. The whole planet will be mine within six months.",
    "Says the one who just lost to the followers you called weaklings.",
    "While you waited here, I beat the local gods of the mainland and took their lands. There is no "
    "unclaimed land left on Voviza. You are so far behind, you'll never catch up. Enjoy your little island "
    "while it lasts.",
    "I can't wait to see your face when I become the Overgod!",
};

Scene2::Scene2(bool secondHalfIn) : part2(secondHalfIn) {
    MainMenu::drawBackground(graphics(), {0, 0, BACKDROP});
    Main::playBGM(MUSIC);
}

// Without a player there are no portraits to choose, so no box opens. Each chain is built from its
// last box to its first, because a box takes its follow-up when it is made: row 4 gets
// startBattle, row 3 gets row 4, and row 0 is opened last. Even rows belong to the rival and odd
// rows to the player.
void Scene2::startScene() {
    if (!Main::player) return;
    int p = Scene1::playerPortrait(Main::player->gender, Main::player->alignment);
    int r = Scene1::rivalPortrait(Scene1::getPlayerGender(), Main::player->alignment);
    if (!part2) {
        auto chain = nextTalk(r, dialog[4], &Scene2::startBattle);
        chain = nextTalk(p, dialog[3], chain);
        chain = nextTalk(r, dialog[2], chain);
        chain = nextTalk(p, dialog[1], chain);
        Main::openMenuLater(talk(r, dialog[0], chain));
        return;
    }
    auto chain = nextTalk(p, dialog[9], &Scene2::endPartOne);
    chain = nextTalk(r, dialog[8], chain);
    chain = nextTalk(p, dialog[7], chain);
    chain = nextTalk(r, dialog[6], chain);
    Main::openMenuLater(talk(p, dialog[5], chain));
}

bool Scene2::startBattle(ui::DialogBox& d) {
    return then([] { map::MapConfrontation::amber_isle_fight(&Scene2::endBattle); })(d);
}

void Scene2::endBattle() {
    if (!Main::instance) return;
    Main::startMosaic();
    Main::instance->setView(std::make_shared<Scene2>(true), false);
}

// Progress is recorded outside the instance check, so it counts even when there is no Main to
// leave the area.
bool Scene2::endPartOne(ui::DialogBox& d) {
    return then([] {
        map::MapPoint::addProgress(CHAPTER_ONE_DONE);
        if (Main::instance) Main::instance->leaveArea();
    })(d);
}

}  // namespace cutscenes
