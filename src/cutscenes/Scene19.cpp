/*
 * Runs the tournament as a chain of callbacks: closing a dialogue starts a battle or a menu, whose
 * own callback opens the next dialogue. nextPart replaces the scene with a new object for parts 1
 * and 2, so the steps between are static and carry no state over. Part 2 instead needs its live
 * scene, because the celebration adds lights and pictures as its children. The chain finally runs
 * into Scene20::endGame.
 */
#include "cutscenes/Scene19.h"

#include "cutscenes/DialogBackground.h"
#include "cutscenes/FadeInOut.h"
#include "cutscenes/RivalScene.h"
#include "cutscenes/Scene20.h"
#include "cutscenes/SceneMusic.h"
#include "effects/Lights.h"
#include "map/MapConfrontation.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "ui/followers/FollowerManager.h"

namespace cutscenes {

namespace {

// Picture numbers may be negative (Boudri's is -1), so the marker for "none" has to lie outside
// both the positive and the negative numbers in use.
constexpr int NO_PICTURE = 0x7FFF;

// Resolves the codes P and R at the time of the call; other numbers pass through unchanged.
int scriptSpeaker(int who) { return who == P ? playerSpeaker() : who == R ? rivalSpeaker() : who; }

// Rows index Scene19::dialog without a bounds check, so they must lie in 0 to 26.
std::vector<Line> dialogueLines(std::initializer_list<std::pair<int, int>> rows) {
    std::vector<Line> out;
    for (auto [who, row] : rows) out.push_back({scriptSpeaker(who), Scene19::dialog[row]});
    return out;
}

// The congratulations, in order: (scriptSpeaker, row, picture of their home or NO_PICTURE).
struct Wish {
    int who, row, picture;
};
// Storing row numbers rather than strings keeps this table independent of dialog, which is defined
// in another translation unit with no fixed initialization order between the two. The first entry
// must have a real picture, because celebrate passes it to talkBG without testing for NO_PICTURE.
const std::array<Wish, 14> WISHES{{{13, 13, 9},
                                   {14, 14, 8},
                                   {16, 15, -9},
                                   {19, 16, 11},
                                   {20, 17, 12},
                                   {Scene19::BOUDRI, 18, -1},
                                   {26, 19, 13},
                                   {Scene19::HEAD, 20, NO_PICTURE},
                                   {R, 21, NO_PICTURE},
                                   {P, 22, NO_PICTURE},
                                   {R, 23, NO_PICTURE},
                                   {P, 24, NO_PICTURE},
                                   {R, 25, NO_PICTURE},
                                   {P, 26, NO_PICTURE}}};

}  // namespace

// The single line break gives two lines, matching the count selectParty passes to the box.
const std::string Scene19::PARTY_NOTICE = "You may swap active & reserve\nfollowers before your fight.";

Scene19::Scene19(int partIn) : part(partIn) {
    MainMenu::drawBackground(graphics(), {0, 0, BACKDROP});
    Main::playBGM(MUSIC);
}

void Scene19::startScene() {
    if (part == 0) say(dialogueLines({{HEAD, 0}}), &Scene19::startBattle1);
    else if (part == 1) say(dialogueLines({{P, 3}, {R, 4}, {P, 5}}), &Scene19::selectParty);
    else if (part == 2) {
        // The callback holds the scene weakly, so the box does not keep it alive; if the scene has
        // gone, no celebration starts.
        std::weak_ptr<Scene19> self = sharedAs<Scene19>();
        say(dialogueLines({{HEAD, 11}, {P, 12}}), [self](ui::DialogBox& d) {
            auto scene = self.lock();
            return scene ? scene->startParty(d) : true;
        });
    }
}

void Scene19::nextPart(int next) {
    if (!Main::instance) return;
    Main::startMosaic();
    Main::instance->setView(std::make_shared<Scene19>(next), false);
}

bool Scene19::startBattle1(ui::DialogBox& d) {
    return then([] { map::MapConfrontation::boudri_fight(&Scene19::endBattle1); })(d);
}

void Scene19::endBattle1() { say(dialogueLines({{BOUDRI, 1}, {P, 2}}), &Scene19::part2); }

bool Scene19::part2(ui::DialogBox& d) {
    return then([] { nextPart(1); })(d);
}

// The notice leads to the follower menu, and completing that menu starts the final.
bool Scene19::selectParty(ui::DialogBox& d) {
    return then([] {
        Main::openMenuLater(std::make_shared<ui::DialogBox>(PARTY_NOTICE, &Scene19::choose_followers,
                                                            ui::DialogBoxOptions{.lines = 2}));
    })(d);
}

// Only the team and the reserves may change: the others stay where they are.
bool Scene19::choose_followers(ui::DialogBox& d) {
    return then([] {
        Main::openMenuLater(std::make_shared<ui::FollowerManager>(
            Main::player_team, Main::player_reserves, Main::player_list,
            ui::FollowerManagerOptions{.accessList = false, .onComplete = &Scene19::startBattle2}));
    })(d);
}

void Scene19::startBattle2() { map::MapConfrontation::rival_fight(&Scene19::endBattle2); }

void Scene19::endBattle2() { say(dialogueLines({{R, 6}, {P, 7}, {R, 8}, {P, 9}, {R, 10}}), &Scene19::part3); }

bool Scene19::part3(ui::DialogBox& d) {
    return then([] { nextPart(2); })(d);
}

bool Scene19::endScene(ui::DialogBox& d) { return then(&Scene20::endGame)(d); }

void Scene19::playCutsceneLoop() { Main::playBGM(PARTY_LOOP); }

// The picture joins the scene as soon as this is called, before the box is opened. Index 0 puts it
// below the lights that celebrate added earlier.
std::shared_ptr<ui::DialogBox> Scene19::talkBG(int who, int bg, const std::string& text, CloseCallback next) {
    auto box = talk(who, text, std::move(next));
    addChildAt(std::make_shared<DialogBackground>(bg, box), 0);
    return box;
}

// talkBG is called inside the close step, not while the chain is being built; otherwise the
// pictures of all the later speakers would appear at once. If the scene has gone, a plain box
// without a picture still carries the chain on to the ending.
Scene1::CloseCallback Scene19::nextTalkBG(int who, int bg, std::string text, CloseCallback next) {
    std::weak_ptr<Scene19> self = sharedAs<Scene19>();
    return then([self, who, bg, text = std::move(text), next = std::move(next)] {
        auto scene = self.lock();
        Main::openMenuLater(scene ? scene->talkBG(who, bg, text, next) : talk(who, text, next));
    });
}

bool Scene19::startParty(ui::DialogBox& d) {
    std::weak_ptr<Scene19> self = sharedAs<Scene19>();
    return then([self] {
        if (auto scene = self.lock()) scene->celebrate();
    })(d);
}

void Scene19::celebrate() {
    // The tune is heard once, then its loop; with no sound the loop takes over at once.
    SceneMusic::playThen(PARTY_MUSIC, 0, &Scene19::playCutsceneLoop);
    auto overlay = std::make_shared<kit::Sprite>();
    overlay->addChild(std::make_shared<Lights>(LIGHTS_SCREEN, LIGHTS_DEPTH));
    FadeInOut::start(overlay, true, false);
    addChild(overlay);

    CloseCallback next = &Scene19::endScene;
    // Each box needs its successor when it is made, so the chain is built backwards: entry 13 gets
    // endScene, entry 12 gets entry 13, and so on down to entry 1. Entry 0 is opened directly
    // below.
    for (size_t i = WISHES.size() - 1; i > 0; --i) {
        const Wish& w = WISHES[i];
        if (w.picture == NO_PICTURE) next = nextTalk(scriptSpeaker(w.who), dialog[w.row], next);
        else next = nextTalkBG(scriptSpeaker(w.who), w.picture, dialog[w.row], next);
    }
    const Wish& first = WISHES.front();
    Main::openMenuLater(talkBG(scriptSpeaker(first.who), first.picture, dialog[first.row], next));
}

}  // namespace cutscenes
