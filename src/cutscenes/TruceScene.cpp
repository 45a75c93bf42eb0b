/*
 * Plays one visit to a truce deity as a chain of dialogue boxes and steps. startScene picks the
 * first box from the deity's own state and whether the other deity is beaten; offers pass through
 * showChoice to onSelect or onSelect2, which lead to a truce, a gift, a fight or a delay. Those
 * endings write the story flag before leaving the area, and the flag steers the next visit. The
 * steps hold the TruceDeity by reference, so it must outlive the scene, as the static
 * Scene3::deity and Scene4::deity do.
 */
#include "cutscenes/TruceScene.h"

#include "cutscenes/Dialogue.h"
#include "cutscenes/Reward.h"
#include "map/MapPoint.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "ui/ChoiceDialog.h"

namespace cutscenes {


TruceScene::TruceScene(const TruceDeity& d) : deity(d) {
    MainMenu::drawBackground(graphics(), {0, 0, static_cast<double>(d.backdrop)});
    Main::playBGM(d.music);
}

const std::string& TruceScene::line(const TruceDeity& d, int lindiRow) {
    // Row numbers follow Lindi's table: FAREWELL (8) stays 8 for her and becomes 9 for Tak, whose
    // rowShift is 1. A row outside the table makes at() throw.
    int row = lindiRow >= ACCEPT ? lindiRow + d.rowShift : lindiRow;
    return d.dialog->at(row);
}

std::shared_ptr<ui::DialogBox> TruceScene::talk(const TruceDeity& d, int who, int row, ui::DialogBox::CloseCallback next) {
    return Scene1::talk(who, line(d, row), std::move(next), d.align);
}

void TruceScene::open(const TruceDeity& d, int who, int row, std::function<void()> after) {
    Main::openMenuLater(talk(d, who, row, Scene1::afterSlideOut(std::move(after))));
}

void TruceScene::startScene() {
    const TruceDeity& d = deity;
    int s = *d.state;
    bool otherBeaten = *d.otherState == BEATEN;
    int p = playerSpeaker();
    // This test must come before the plain NOT_MET and PUT_OFF cases: once the other deity is
    // beaten, the first offer has nothing left to ask for. The ALLIED cases below are ordered
    // likewise, or the promised gift would never be handed over.
    if ((s == NOT_MET || s == PUT_OFF) && otherBeaten) {
        open(d, d.portrait, SECOND_OFFER, [&d] { showChoice(d, true); });
    } else if (s == NOT_MET) {
        // The opening alternates the two speakers; the chain is built from its end. Its
        // rows are the deity's own first ones, whatever their numbers in Lindi's table.
        ui::DialogBox::CloseCallback next = Scene1::afterSlideOut([&d] { showChoice(d, false); });
        // For Lindi the loop runs from 4 to 0: row 4 closes into the choice, rows 3 to 1 each wrap
        // the step after them, and row 0 becomes the box that opens.
        for (int row = d.openingRows - 1; row >= 0; --row) {
            bool player = (row % 2 == 0) == d.playerOpens;
            int who = player ? p : d.portrait;
            // Read without line(), which would turn Tak's last opening row, 5, into row 6, the
            // player's answer to the offer.
            const std::string& text = d.dialog->at(row);
            if (row == 0) Main::openMenuLater(Scene1::talk(who, text, next, d.align));
            else next = Scene1::nextTalk(who, text, next, d.align);
        }
    } else if (s == PUT_OFF) {
        open(d, d.portrait, ASK_AGAIN, [&d] { showChoice(d, false); });
    } else if (s == ALLIED && otherBeaten) {
        open(d, d.portrait, HAND_OVER, [&d] { getItem(d); });
    } else if (s == ALLIED) {
        open(d, d.portrait, COME_BACK, [] {
            if (Main::instance) Main::instance->leaveArea();
        });
    } else if (s == BETRAYED) {
        open(d, p, BETRAYAL, [&d] { startBattle(d); });
    } else if (s == PUT_OFF_AGAIN) {
        open(d, d.portrait, ASK_AGAIN_2, [&d] { showChoice(d, true); });
    } else if (Main::instance) {
        // The point is off the map in the other states; should a visit come anyway, it
        // goes back to the map rather than leave the player before an empty backdrop.
        Main::instance->leaveArea();
    }
}

void TruceScene::showChoice(const TruceDeity& d, bool second) {
    std::vector<std::string> labels{"Accept Truce", "Reject & Fight", "Leave"};
    std::vector<int> icons{Main::SKILL_ST + ACCEPT_ICON_SKILL, FIGHT_ICON, LEAVE_ICON};
    // The handlers go by button position, so labels, icons and the indices in onSelect and
    // onSelect2 must keep the same order.
    Dialogue<ui::WindowAlign::Centre>::choose(std::move(labels), std::move(icons), [&d, second](int i) {
        second ? onSelect2(d, i) : onSelect(d, i);
    });
}

void TruceScene::onSelect(const TruceDeity& d, int i) {
    int p = playerSpeaker();
    // An index of -1 counts as Leave, so that answer also records the delay and leaves the area.
    if (i == 0) open(d, p, ACCEPT, [&d] { acceptTruce(d); });
    else if (i == 1) open(d, p, REJECT, [&d] { startBattle(d); });
    else if (i == 2 || i == -1) open(d, p, LATER, [&d] { decideLater(d, PUT_OFF); });
}

void TruceScene::onSelect2(const TruceDeity& d, int i) {
    int p = playerSpeaker();
    // The other deity is already beaten, so accepting goes straight to the gift without passing
    // through ALLIED.
    if (i == 0) open(d, p, ACCEPT_2, [&d] { getItem(d); });
    else if (i == 1) open(d, p, REJECT_2, [&d] { startBattle(d); });
    else if (i == 2 || i == -1) open(d, p, LATER_2, [&d] { decideLater(d, PUT_OFF_AGAIN); });
}

void TruceScene::acceptTruce(const TruceDeity& d) {
    // Keeps the two truces exclusive: with Lindi at 2, accepting Tak's truce moves her to 3 and
    // him to 2. Any other state of hers stays as it is.
    acceptOtherTruce(*d.other);
    map::MapPoint::setProgressFlag(d.flag, ALLIED);
    if (Main::instance) Main::instance->leaveArea();
}

void TruceScene::acceptOtherTruce(const TruceDeity& d) {
    if (*d.state == ALLIED) map::MapPoint::setProgressFlag(d.flag, BETRAYED);
}

void TruceScene::decideLater(const TruceDeity& d, int state) {
    map::MapPoint::setProgressFlag(d.flag, state);
    if (Main::instance) Main::instance->leaveArea();
}

void TruceScene::showFound(const std::shared_ptr<ui::DialogBox>& box) {
    if (Main::instance) Main::instance->inner->addChild(box);
}

void TruceScene::getItem(const TruceDeity& d) {
    map::MapPoint::setProgressFlag(d.flag, GIFT_GIVEN);
    // Leaves without saving, because the gift is still to come; the autosave at the end follows
    // both the flag and the gift.
    if (Main::instance) Main::instance->leaveArea(false);
    showFound(Reward::giveItem(d.gift));
    Main::autosave();
}

void TruceScene::startBattle(const TruceDeity& d) {
    // No flag is written before the fight, so the truce state stays as it was until endScene
    // records BEATEN after the farewell.
    d.fight([&d] { endBattle(d); });
}

void TruceScene::endBattle(const TruceDeity& d) { open(d, d.portrait, FAREWELL, [&d] { endScene(d); }); }

void TruceScene::endScene(const TruceDeity& d) {
    map::MapPoint::setProgressFlag(d.flag, BEATEN);
    if (Main::instance) Main::instance->leaveArea(false);
    // The held count prevents a second letter when the other deity is beaten in the same story
    // part.
    if (map::MapPoint::getPart() == LETTER_STEP && Reward::held(Main::item_list, LETTER) == 0)
        showFound(Reward::giveItem(LETTER));
    Main::autosave();
}

}  // namespace cutscenes
