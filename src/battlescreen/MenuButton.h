#pragma once
// The press-and-hold menu in the top-left corner of every view that asks for it: one
// icon; a press unfolds a column of labelled entries below it and the release over one
// runs it (the pause menu, the party, items, profile, spells), anywhere else folds the
// column. The party entry is left out in battle. It never pauses the game itself.
#include <memory>

#include "battlescreen/MenuSelector.h"
#include "kit/Sprite.h"

namespace kit {
class Event;
class MouseEvent;
}

class MenuButton : public kit::Sprite {
public:
    MenuButton();
    bool open = false;
    void select(int id);
    void close(kit::MouseEvent& e);
};
