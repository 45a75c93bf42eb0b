#pragma once
// The screen of a lost game: a click, Escape or the end of its music takes the player
// back to the last automatic save, or to the title screen when there is none to load.
#include "shell/Quittable.h"

namespace kit {
class MouseEvent;
}

class GameOver : public Quittable {
public:
    GameOver();
    void onEscape() override;
    // Reloads the slot "autosave"; a missing or unreadable one leads to the title screen.
    static void returnToLastCheckpoint();

private:
    void mouse_up(kit::MouseEvent& e);
};
