#pragma once
// The screen of a lost game: a click, Escape or the end of its music takes the player
// back to the last automatic save, or to the title screen when there is none to load. A
// line at its foot says so, and the game brought back says where it stands.
// A follower won over in the tutorial's battle since that save is lost with the rest, and
// the tutorial goes back to the step before that conversion.
// A click counts only when pressed on this screen: a drag held through the battle's end
// (a spell still in hand as the team falls) is let go here without leaving at once.
#include <memory>

#include "shell/Quittable.h"

class SlotReading;

namespace kit {
class MouseEvent;
}

class GameOver : public Quittable {
public:
    GameOver();
    void onEscape() override;
    // Reloads the slot "autosave"; a missing or unreadable one leads to the title screen.
    // It is read a bounded step a frame (SlotReading), a usual one at once; asked again
    // while it is being read, nothing more happens.
    static void returnToLastCheckpoint();
    // The autosave being read, until the next is; for a fresh run, none.
    static std::shared_ptr<SlotReading> checkpoint;
    // The tutorial's step once its battle has won a follower over: the area's hint then
    // points the player at the new follower.
    static constexpr int CONVERTED_STEP = 14;
    // The line at the screen's foot, and the message over the game brought back: what was
    // spent since the autosave (items used in the lost fight) is back with it.
    static constexpr const char* PROMPT = "Click to load the last autosave";
    static constexpr const char* BROUGHT_BACK =
        "The game went back to its last autosave: everything since, items used included, is undone.";


private:
    void mouse_down(kit::MouseEvent& e);
    void mouse_up(kit::MouseEvent& e);
    // The follower the tutorial's battle won over is lost with everything since the
    // autosave: the tutorial goes back to the step before it, so that no hint speaks of
    // a new follower and the next battle teaches Convert again.
    static void forgetTutorialConversion();
    bool pressed = false;  // the button went down on this screen
};
