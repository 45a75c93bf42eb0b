/*
 * Runs a visit to Ell as a chain of dialogue callbacks. A new scene paints the backdrop, and
 * startScene picks the opening lines and the offer from the static state. The answer then leads
 * back to the map, into the magic trial or into the duel. The trial reports to endTrial, which
 * shows a fresh scene, speaks the verdict and stores the new state through the story flag. Apart
 * from the constructor and startScene the steps are static, so the chain goes on when the scene
 * object on view is replaced.
 */
#include "cutscenes/Scene6.h"

#include "cutscenes/MagicBattle.h"
#include "cutscenes/Reward.h"
#include "map/MapConfrontation.h"
#include "map/MapPoint.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"

namespace cutscenes {

// The code picks these lines by index, so a new line in the middle would shift the ones after it
// and put wrong words into the conversation. Rows 0 to 4 are the first meeting; rows 14, 17 and 18
// open later visits in states 1, 2 and 3.
const std::array<std::string, 20> Scene6::dialog{
    "What business has a godling in the holy wood of the elves? This is no place for you.",
    "I have come to challenge your claim to this land. I demand a duel!",
    "I do not duel every challenger. My magic is twice that of any other Distinguished Deity, and yours is "
    "not a quarter as strong.",
    "Then how can I prove that I am worth a duel?",
    "I am a tolerant deity. I will give you a magic trial.",
    "I accept. I am ready to prove myself worthy!",
    "Not now. I will return when I am ready.",
    "If you score half as well as I would, I will duel you.",
    "Choose the spell type that deals the most damage to the type of the enemy shown. A spell that deals "
    "double damage gains you a point; one that deals half damage loses you one.",
    "I am surprised by your strength. Take this Arcanum as my apology. The real challenge begins now.",
    "A deal is a deal. Your score is more than half of mine: you may challenge me to a duel.",
    "I will show you what I can do in a real battle!",
    "I will return when I am ready to fight.",
    "As I suspected, your magic is insignificant. It gives you no right to a duel, but you may repeat the "
    "trial.",
    "Have you decided to accept my trial?",
    "I am ready to try again.",
    "I must learn more about types and magic before I try again.",
    "Are you ready to redeem yourself with another trial?",
    "You have proven yourself worthy, and I accept your challenge. But the duel will not be as easy as the "
    "trial.",
    "Impressive. You will go far. As promised, the land is yours; I will go and retrain.",
};

// Backdrop and music are set for both values of intro, so the scene put up after a trial has them
// too; the flag matters only in startScene.
Scene6::Scene6(bool introIn) : intro(introIn) {
    MainMenu::drawBackground(graphics(), {0, 0, BACKDROP});
    Main::playBGM(MUSIC);
}

// Writes the story flag rather than state itself. The flag's hook copies the value back into
// state, which keeps the two equal.
void Scene6::setState(int v) { map::MapPoint::setProgressFlag(FLAG, v); }

// With intro false this must do nothing: endTrial has its own box to open, and an opening picked
// by state would come on top of it.
void Scene6::startScene() {
    if (!intro) return;
    int p = playerSpeaker();
    switch (state) {
    case NOT_MET:
        say({{ELL, dialog[0]}, {p, dialog[1]}, {ELL, dialog[2]}, {p, dialog[3]}, {ELL, dialog[4]}},
            then([] { showChoice(TRIAL_OFFER); }));
        break;
    case PUT_OFF: say({{ELL, dialog[14]}}, then([] { showChoice(TRIAL_OFFER); })); break;
    case FAILED: say({{ELL, dialog[17]}}, then([] { showChoice(RETRY_OFFER); })); break;
    case PASSED: say({{ELL, dialog[18]}}, then([] { showChoice(DUEL_OFFER); })); break;
    default:
        // Ell is no longer on the map in the other states; should a visit come anyway,
        // it goes back rather than leave the player before an empty backdrop.
        if (Main::instance) Main::instance->leaveArea();
    }
}

void Scene6::showChoice(int which) {
    // The button's index goes to the handler of the offer that was shown; a value of which other
    // than the trial or retry offer ends in onSelect3.
    choose({offerLabel(which), "Leave"}, {FIGHT_ICON, LEAVE_ICON}, [which](int i) {
        which == TRIAL_OFFER ? onSelect(i) : which == RETRY_OFFER ? onSelect2(i) : onSelect3(i);
    });
}

void Scene6::onSelect(int i) {
    int p = playerSpeaker();
    // Button 0 accepts. An answer of -1 is handled like Leave, so the conversation still reaches
    // an end; other values do nothing.
    if (i == 0) say({{p, dialog[5]}, {ELL, dialog[7]}}, then([] { startTrial(true); }));
    else if (i == 1 || i == -1) say({{p, dialog[6]}}, then(&Scene6::decideLater));
}

void Scene6::onSelect2(int i) {
    int p = playerSpeaker();
    if (i == 0) say({{p, dialog[15]}}, then([] { startTrial(false); }));
    else if (i == 1 || i == -1) say({{p, dialog[16]}}, then(&Scene6::decideLater));
}

void Scene6::onSelect3(int i) {
    int p = playerSpeaker();
    if (i == 0) say({{p, dialog[11]}}, then(&Scene6::startBattle));
    else if (i == 1 || i == -1) say({{p, dialog[12]}}, then(&Scene6::decideLater));
}

// The base class has to be named here, because this method hides the one it calls.
void Scene6::decideLater() { TrialDuel::decideLater(FLAG, state); }

void Scene6::startTrial(bool instructions) {
    // The trial is started before the rules box is queued. A retry passes false and skips the
    // rules.
    std::make_shared<MagicBattle>(TRIAL_KIND, &Scene6::endTrial)->start();
    // The rules, whole, at the top of the trial screen.
    if (instructions) Main::openMenuLater(Main::messageBox(dialog[8]));
}

// Examples: 3 gives "Only 3 points? ", 1 gives "Only 1 point? ", 0 gives "0 points? " and -2 gives
// "-2 points? ", each followed by Ell's verdict.
std::string Scene6::failureText(int score) {
    std::string text = score >= 1 ? "Only " : "";
    text += std::to_string(score) + " point";
    if (score != 1) text += "s";
    return text + "? " + dialog[13];
}

void Scene6::endTrial(int score, int ellScore) {
    // An Ell score of 0 marks a trial given up. It has to be caught first, since 0 >= 0.5 * 0
    // would otherwise count as a pass and, being equal, even earn the item.
    if (ellScore == 0) {
        // Given up: Ell's scorn, then straight back to the map.
        say({{ELL, dialog[13]}}, then([] {
                Main::playSFX("travel");
                if (Main::instance) Main::instance->leaveArea();
            }));
        setState(FAILED);
        return;
    }
    Main::playSFX("travel");
    Main::startMosaic();
    // The new scene is made with intro false, so it stays silent and leaves the talking to the
    // lines below.
    if (Main::instance) Main::instance->setView(std::make_shared<Scene6>(false), false);
    // The half is taken as a double, so an odd total is not rounded down: against 13 the mark is
    // 6.5, where 7 passes and 6 fails.
    if (score >= 0.5 * ellScore) {
        // Only an exact tie goes by way of the item; both ways end at the duel offer.
        if (score == ellScore) say({{ELL, dialog[9]}}, then(&Scene6::getItem));
        else say({{ELL, dialog[10]}}, then([] { showChoice(DUEL_OFFER); }));
        setState(PASSED);
    } else {
        say({{ELL, failureText(score)}}, then([] { showChoice(RETRY_OFFER); }));
        setState(FAILED);
    }
}

void Scene6::getItem() {
    auto box = Reward::giveItem(ARCANUM);
    // The duel offer hangs on the closing of the item box, so without this handler the
    // conversation would stop there.
    box->setOnClose(then([] { showChoice(DUEL_OFFER); }));
    if (Main::instance) Main::instance->inner->addChild(box);
}

void Scene6::startBattle() { map::MapConfrontation::ell_fight(&Scene6::endBattle); }

void Scene6::endBattle() { say({{ELL, dialog[19]}}, then(&Scene6::endScene)); }

void Scene6::endScene() { endDuel(FLAG); }

}  // namespace cutscenes
