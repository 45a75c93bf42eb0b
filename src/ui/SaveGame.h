#pragma once
// The save screen: a scrolling list of the slots in the saves folder, listed once when
// it opens, under "New Save Slot" and "Upload Save". A new slot is written at once; an
// existing one (a damaged one too) asks before it is overwritten. Writing goes through
// Main::saveFile, which refuses names that are not plain file names; a refused or
// failed write is reported and the screen stays open. The running game's designed
// follower kinds are the same before and after the screen, whatever it previews.
#include <string>
#include <vector>

#include "tessary/SlotList.h"
#include "ui/SaveSlot.h"

namespace ui {

class SaveGame : public tessary::SlotList {
public:
    explicit SaveGame(std::vector<std::string> saves);

    // Whether the listed slots hold exactly this name.
    virtual bool containsSave(const std::string& name) const;
    // Writes the running game to the slot and closes the screen; reports a failure.
    virtual void doSave(const std::string& name);
    // A click on "New Save Slot" or on a slot row.
    virtual void checkSave(SaveSlot& row);
    // A click on "Upload Save": the online exchange takes over.
    virtual void uploadSave(SaveSlot& row);

    // The first name save001, save002 ... save999, save1000 ... not listed.
    std::string newSlotName() const;

    std::vector<std::string> saves;
};

} // namespace ui
