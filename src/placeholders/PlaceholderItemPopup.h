#pragma once
// Stand-in for the found-item pop-up (ui::ItemPopup) until the shops' windows are
// built: a plain modal box "Found <name>!" for a catalogue item or weapon, not shown.
// The caller has already put the thing into the player's possessions.
#include <memory>

#include "ui/DialogBox.h"

class PlaceholderItemPopup {
public:
    static std::shared_ptr<ui::DialogBox> createItem(int id, int count, bool sfx);
    static std::shared_ptr<ui::DialogBox> createEquipment(int id, int count, bool sfx);
};
