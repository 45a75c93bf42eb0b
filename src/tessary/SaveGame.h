#pragma once
// The save screen: a scrolling list of the slots in the saves folder, listed once when
// it opens, under "New Save Slot" and "Upload Save" (the slots' rows are built as they
// come into view, SlotFolderList). A new slot is written at once (once the folder is
// listed, should it be chosen before) under the first name neither listed nor taken as it
// is written: a slot another copy of the game saved since the listing is never written
// over, nor anything else made there meanwhile. An existing one (a damaged one too) asks
// before it is overwritten. A game saved over a
// kept autosave's row goes to a new slot, the player's own, which takes that autosave's
// place (KeptAutosaves): a save the player made is never taken for an autosave, listed or
// removed as one. Writing goes through
// Main::saveFile, which refuses names that are not plain file names; a refused or
// failed write is reported and the screen stays open. The running game's designed
// follower kinds are the same before and after the screen, whatever it previews. A save
// made is noted (Main::noteSaved), so that quitting right after it does not warn of a loss.
#include <string>
#include <vector>

#include "tessary/SaveSlot.h"
#include "tessary/SlotFolderList.h"

namespace ui {

class SaveGame : public SlotFolderList {
public:
    // What closing the screen after a save says, in a notice that leaves the map's clicks alone.
    static constexpr const char* SAVED = "Game Successfully Saved!";

    // Over the slots listed (SaveSlots::ofFolder() lists the folder over the first frames).
    explicit SaveGame(SaveSlots slots);

    // Whether the listed slots hold exactly this name.
    virtual bool containsSave(const std::string& name) const;
    // Writes the running game to the slot (to a new one, over a kept autosave's name) and
    // closes the screen; reports a failure.
    virtual void doSave(const std::string& name);
    // Writes the running game to a new slot (newSlotName(), or the next free one should
    // that be taken as it is written) and closes the screen; reports a failure.
    void saveToNewSlot();
    // A click on "New Save Slot" or on a slot row.
    virtual void checkSave(SaveSlot& row);
    // A click on "Upload Save": the online exchange takes over.
    virtual void uploadSave(SaveSlot& row);

    // The first name save001, save002 ... save999, save1000 ... not listed; one look at
    // each listed name, however many there are.
    std::string newSlotName() const;

    // The slot names, once listed (the list's own: none is copied, however many).
    const std::vector<std::string>& saves = slotNames();

protected:
    void onListed() override;

private:
    // The running game's saved stream, compressed.
    static kit::ByteArray gameBytes();
    // Writes the running game to the slot; reports a failure and answers whether it was written.
    bool write(const std::string& name);
    // Writes the running game to a new slot, never over anything; reports a failure and
    // answers whether it was written.
    bool writeNewSlot();
    // Which new-slot numbers (save001 is 1) the listed slots take, up to one past their count.
    std::vector<bool> listedNumbers() const;
    // The save written: the screen closes, saying so.
    void closeSaved();

    // "New Save Slot" was chosen before the folder was listed: the save follows the listing.
    bool newSlotWanted = false;
};

} // namespace ui
