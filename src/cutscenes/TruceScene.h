#pragma once
// The script shared by the two island deities who block the player's way after the
// first chapter (Lindi and Tak): each refuses to yield, then offers a truce if the
// player beats the other one instead. The player accepts, rejects and fights, or
// leaves to decide later; a visit picks its script from the deity's truce state (its
// story flag) and from whether the other deity has been beaten. The two scenes differ
// only in the values of their TruceDeity.
//
// Truce states: 0 not met, 1 first offer put off, 2 truce accepted, 3 truce broken (the
// other deity's truce accepted since), 4 second offer put off, 6 gift received, 7
// beaten. States above 5 take the deity's point off the world map.
//
// A scene object plays one visit; every step after the first box is static and reads
// the states anew, so the view may change under it.
#include <functional>
#include <string>
#include <vector>

#include "cutscenes/Scene.h"
#include "ui/DialogBox.h"
#include "ui/WindowOptions.h"

namespace cutscenes {

// What sets one truce deity apart.
struct TruceDeity {
    int flag;              // the story flag holding the truce state
    int portrait;          // the deity's speaker index
    int backdrop;          // screen of the screen sheet
    const char* music;
    ui::WindowAlign align;  // where every box of the scene stands
    void (*fight)(std::function<void()> onVictory);
    int gift;            // the item handed over for the other deity's defeat
    int rowShift;        // rows from 5 on lie this far below Lindi's
    bool playerOpens;    // whether the player says the first row of the opening
    int openingRows;     // rows 0 .. openingRows - 1, speakers alternating
    const std::vector<std::string>* dialog;
    int* state;                 // the deity's truce state, a copy of its flag
    const int* otherState;      // the other deity's
    const TruceDeity* other;
};

class TruceScene : public Scene {
public:
    // Truce states and the rows by use (numbered as Lindi's).
    enum State { NOT_MET = 0, PUT_OFF = 1, ALLIED = 2, BETRAYED = 3, PUT_OFF_AGAIN = 4, GIFT_GIVEN = 6, BEATEN = 7 };
    enum Row {
        ACCEPT = 5, REJECT = 6, LATER = 7, FAREWELL = 8, ASK_AGAIN = 9, COME_BACK = 10, HAND_OVER = 11,
        BETRAYAL = 12, SECOND_OFFER = 13, ASK_AGAIN_2 = 14, ACCEPT_2 = 15, REJECT_2 = 16, LATER_2 = 17
    };
    static constexpr int LETTER = 19;  // the story's letter, given once for the first beaten deity
    static constexpr int LETTER_STEP = 1;
    static constexpr int ACCEPT_ICON_SKILL = 36;  // the accept icon, among the skill pictures
    static constexpr int FIGHT_ICON = 40, LEAVE_ICON = 42;

    explicit TruceScene(const TruceDeity& deity);
    void startScene() override;

    // The steps of a visit, for either deity.
    static void showChoice(const TruceDeity& d, bool second);
    static void onSelect(const TruceDeity& d, int i);
    static void onSelect2(const TruceDeity& d, int i);
    static void acceptTruce(const TruceDeity& d);
    static void acceptOtherTruce(const TruceDeity& d);
    static void decideLater(const TruceDeity& d, int state);
    static void getItem(const TruceDeity& d);
    static void startBattle(const TruceDeity& d);
    static void endBattle(const TruceDeity& d);
    static void endScene(const TruceDeity& d);

private:
    static const std::string& line(const TruceDeity& d, int lindiRow);
    static std::shared_ptr<ui::DialogBox> talk(const TruceDeity& d, int who, int row, ui::DialogBox::CloseCallback next);
    static void open(const TruceDeity& d, int who, int row, std::function<void()> after);
    // The found-item box over the new world map, at once.
    static void showFound(const std::shared_ptr<ui::DialogBox>& box);

    const TruceDeity& deity;
};

}  // namespace cutscenes
