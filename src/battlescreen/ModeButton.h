#pragma once
// The battle-mode control in the battle screen's panel: it shows the icon of the
// deity's mode (attack, defend, run); a press opens the other offered modes above it
// and the release over one chooses it, anywhere else keeps the mode. A plain click (the
// release on the button that opened it) leaves the pop-up open, so that the next click
// chooses an entry (or, anywhere else, closes it keeping the mode). Running is offered
// only against a deity that does not know conversion. While the pop-up is open it holds
// a pause token on the window stack, so the battle stands still.
#include <memory>
#include <vector>

#include "battlescreen/ModeSelector.h"
#include "kit/Sprite.h"

namespace kit {
class Event;
class MouseEvent;
}
class Battle;
class Deity;

class ModeButton : public kit::Sprite {
public:
    explicit ModeButton(std::shared_ptr<Battle> battle);

    std::vector<std::shared_ptr<_ModeButton::ModeSelector>> modes;
    std::shared_ptr<Deity> deity;
    bool open = false;
    // Opened by a plain click and waiting for the click that chooses.
    bool pinned = false;
    std::shared_ptr<Battle> battle;

    void select(int mode);
    void close(kit::MouseEvent& e);
};
