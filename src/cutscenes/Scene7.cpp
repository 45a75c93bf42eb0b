/*
 * Runs a visit to Vysara as a chain of dialogue callbacks: the static state chooses the opening
 * and the offer, and the answer leads to the quiz, the duel or back to the map. The quiz reports
 * to endTrial, which stores the result through the story flag and goes straight on to the next
 * offer. Unlike Ell's trial, the result is spoken without putting up a new scene here.
 */
#include "cutscenes/Scene7.h"

#include "cutscenes/Quiz.h"
#include "cutscenes/Reward.h"
#include "map/MapConfrontation.h"
#include "map/MapPoint.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"

namespace cutscenes {

// Lines are picked by index, so their order is fixed. Rows 0 to 6 are the first meeting; rows 16,
// 14 and 15 open later visits in states 1, 2 and 3.
const std::array<std::string, 19> Scene7::dialog{
    "Well, well, a little god. You should know that this part of the world is dangerous.",
    "I am ready for any danger. I mean to become the Overgod!",
    "Ha ha! I look forward to taking all of your believers.",
    "I am not afraid of you. I challenge you to a duel!",
    "Not before you have been humbled. I would guess you have been a full deity for a year at most. You "
    "know nothing of the world.",
    "Less than a year, but I already know a lot.",
    "Then let us see. I offer you a knowledge trial of my own devising.",
    "I accept. I know more than you think!",
    "Not now. I will come back when I am readier.",
    "Give me enough right answers and I will consider your challenge.",
    "Ha! You failed my trial. Would you like another try?",
    "I will do better this time.",
    "I will return when I am readier.",
    "Play-time is over. Now you will fight me!",
    "Back for another try at my trial, little god?",
    "Are you ready to be punished?",
    "Have you studied? Are you ready for my trial?",
    "I cannot believe my followers were beaten. Beginner's luck!",
    "Thank you for the tip. Here, take this.",
};

Scene7::Scene7() {
    MainMenu::drawBackground(graphics(), {0, 0, BACKDROP});
    Main::playBGM(MUSIC);
}

// Goes through the story flag, whose hook copies the value into state; assigning state directly
// would leave the flag behind.
void Scene7::setState(int v) { map::MapPoint::setProgressFlag(FLAG, v); }

void Scene7::startScene() {
    int p = playerSpeaker();
    switch (state) {
    case NOT_MET:
        // The full introduction belongs to state 0 alone. Once a first offer is put off, state 1
        // greets the player with a single line and makes the same offer.
        say({{VYSARA, dialog[0]}, {p, dialog[1]}, {VYSARA, dialog[2]}, {p, dialog[3]}, {VYSARA, dialog[4]},
             {p, dialog[5]}, {VYSARA, dialog[6]}},
            then([] { showChoice(TRIAL_OFFER); }));
        break;
    case PUT_OFF: say({{VYSARA, dialog[16]}}, then([] { showChoice(TRIAL_OFFER); })); break;
    case FAILED: say({{VYSARA, dialog[14]}}, then([] { showChoice(RETRY_OFFER); })); break;
    case PASSED: say({{VYSARA, dialog[15]}}, then([] { showChoice(DUEL_OFFER); })); break;
    default:
        // Vysara is no longer on the map in the other states; should a visit come
        // anyway, it goes back rather than leave the player before an empty backdrop.
        if (Main::instance) Main::instance->leaveArea();
    }
}

void Scene7::showChoice(int which) {
    // The offer is captured by value, so the answer still finds its handler after this call has
    // returned.
    choose({offerLabel(which), "Leave"}, {FIGHT_ICON, LEAVE_ICON}, [which](int i) {
        which == TRIAL_OFFER ? onSelect(i) : which == RETRY_OFFER ? onSelect2(i) : onSelect3(i);
    });
}

void Scene7::onSelect(int i) {
    int p = playerSpeaker();
    // Button 0 accepts, 1 and -1 both decline, and another value is ignored.
    if (i == 0) say({{p, dialog[7]}, {VYSARA, dialog[9]}}, then(&Scene7::startTrial));
    else if (i == 1 || i == -1) say({{p, dialog[8]}}, then(&Scene7::decideLater));
}

void Scene7::onSelect2(int i) {
    int p = playerSpeaker();
    if (i == 0) say({{p, dialog[11]}}, then(&Scene7::startTrial));
    else if (i == 1 || i == -1) say({{p, dialog[12]}}, then(&Scene7::decideLater));
}

// The fight begins without a spoken line. Declining writes no flag here, so the state stays at 3
// and the next visit offers the duel again.
void Scene7::onSelect3(int i) {
    if (i == 0) map::MapConfrontation::vysara_fight(&Scene7::endBattle);
    else if ((i == 1 || i == -1) && Main::instance) Main::instance->leaveArea(true);
}

void Scene7::startTrial() { Quiz::start(&Scene7::endTrial); }

void Scene7::endTrial(bool passed, bool extraCredit) {
    // Failure is settled first, so a right extra-credit answer earns nothing when the quiz itself
    // is failed.
    if (!passed) {
        say({{VYSARA, dialog[10]}}, then([] { showChoice(RETRY_OFFER); }));
        setState(FAILED);
        return;
    }
    if (extraCredit) say({{VYSARA, dialog[18]}}, then(&Scene7::getItem));
    else say({{VYSARA, dialog[13]}}, then([] { showChoice(DUEL_OFFER); }));
    // Stored for both kinds of pass as soon as the result is in, not when the item or the duel
    // offer is reached.
    setState(PASSED);
}

void Scene7::getItem() {
    auto box = Reward::giveItem(TIP_ITEM);
    // Closing the item box brings the line that endTrial speaks directly when there is no extra
    // credit, so both ways meet at the same duel offer.
    box->setOnClose(nextSay({{VYSARA, dialog[13]}}, then([] { showChoice(DUEL_OFFER); })));
    Main::openMenuLater(box);
}

void Scene7::decideLater() { TrialDuel::decideLater(FLAG, state); }

void Scene7::endBattle() { say({{VYSARA, dialog[17]}}, then(&Scene7::endScene)); }

void Scene7::endScene() { endDuel(FLAG); }

}  // namespace cutscenes
