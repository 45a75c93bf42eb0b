// The opening scene: the graduation ceremony, then the rival's challenge on the world map.
#include "cutscenes/Scene1.h"

#include "model/Deity.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"

namespace cutscenes {

namespace {
// A pause of five frames (a control byte of the dialogue box) before the head's last ten characters.
const std::string PAUSE_5 = "\xC5";
}  // namespace

// Rows 0 to 8 and 15 are the ceremony, rows 9 to 14 the challenge on the world map.
const std::array<std::string, 16> Scene1::dialog{
    "Welcome, graduates! For a hundred years you have studied the arts of the gods in these halls, and "
    "today your studies come to an end. Each of you will be given a world to watch over.",
    "Two of you stand above all the others of your class.",
    "The second best is my own $grandson, $name, appointed lesser god of the planet Voviza!",
    "Thank you, Head. I will not waste this chance. A god must be the best in everything: the best "
    "followers, and the best magic. On Voviza I mean to have both, and to prove that my place here was "
    "earned and not given.",
    "A motivational speech, $name. Your new superior may not agree with all of it. " + PAUSE_5 +
        "And now...",
    "The best of the class! I have asked for Voviza too, $name. Someone has to rule over a lesser god, "
    "and I expect to be its Overgod before long.",
    "Then we shall see who rules Voviza, $rival.",
    "Ah, the zeal of youth. $rival, since you have begun already, the word is yours.",
    "Let me tell you all what it is like at the top...",
    "So, ready to watch me become Overgod?",
    "You should have gone where there is no competition.",
    "Competition? Without your grandfather you would not even be here.",
    "That is not true! I earned every...",
    "Enough talk. A race: the first with four followers gets this island as territory.",
    "You're on!",
    "Now choose your first follower.",
};

// Indexed by the test on gender in startScene: 1 gives the second word, any other value the first.
const std::array<std::string, 2> Scene1::grandson{"grandson", "granddaughter"};

Scene1::Scene1() {
    MainMenu::drawBackground(graphics(), {0, 0, BACKDROP});
    Main::playBGM(MUSIC);
}

// Builds the boxes from last to first, because each takes its successor as its close step. They
// play as rows 0 to 8 and then row 15. Gender and alignment come from MainMenu, as the player's
// deity does not exist yet.
void Scene1::startScene() {
    int gender = MainMenu::player_gender, alignment = MainMenu::player_alignment;
    int p = playerPortrait(gender, alignment);
    int r = rivalPortrait(getPlayerGender(), alignment);
    std::string introduction = dialog[2];
    // Works on a copy, since dialog is const and shared. The 9 is the length of "$grandson"; row 2
    // must keep that word, because replace throws when find has no match. The $name in the same
    // row is left in place.
    introduction.replace(introduction.find("$grandson"), 9, grandson[gender == 1 ? 1 : 0]);

    // Row 15 is the last box shown although it is built first, and closing it leads on to
    // selectFollower.
    auto a = nextDialog(dialog[15], &Scene1::selectFollower);
    auto b = nextTalk(r, dialog[8], a);
    auto c = nextTalk(HEAD, dialog[7], b);
    auto d = nextTalk(p, dialog[6], c);
    auto e = nextTalk(r, dialog[5], d);
    auto f = nextTalk(HEAD, dialog[4], e);
    auto g = nextTalk(p, dialog[3], f);
    // continueTalk takes no speaker: rows 1 and 2 carry on the Head's speech from row 0.
    auto h = continueTalk(introduction, g);
    auto i = continueTalk(dialog[1], h);
    // The first box opens at once, over the backdrop already shown.
    if (Main::instance) Main::instance->inner->addChild(talk(HEAD, dialog[0], i));
}

bool Scene1::selectFollower(ui::DialogBox& box) {
    // The window is not opened directly: this close step puts a new handler on the box, and that
    // handler opens it. startScene2 is passed along as the way into the second half.
    box.setOnClose([](ui::DialogBox&) {
        MainMenu::selectFollower(&Scene1::startScene2);
        return true;
    });
    return true;
}

void Scene1::startScene2() {
    // The portraits below read the deity's gender and alignment, so without a player there is no
    // challenge.
    if (!Main::player) return;
    int p = playerPortrait(Main::player->gender, Main::player->alignment);
    int r = rivalPortrait(getPlayerGender(), Main::player->alignment);
    // Built backwards like the first half. Row 14 has no next step, so the talk ends there; rows 9
    // to 14 alternate between rival and player.
    auto s5 = nextTalk(p, dialog[14], nullptr);
    auto s4 = nextTalk(r, dialog[13], s5);
    auto s3 = nextTalk(p, dialog[12], s4);
    auto s2 = nextTalk(r, dialog[11], s3);
    auto s1 = nextTalk(p, dialog[10], s2);
    Main::openMenuLater(talk(r, dialog[9], s1));
}

} // namespace cutscenes
