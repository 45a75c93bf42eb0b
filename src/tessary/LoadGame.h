#pragma once
// The load screen: a scrolling list of the slots in the saves folder, listed once when
// it opens, under "Download Save" (the slots' rows are built as they come into view,
// SlotFolderList). A click on a readable slot reads the file again and
// hands it to Main::load, which refuses a damaged game with a message and leaves the
// title screen as it was; a damaged or vanished slot does nothing or says so.
#include <string>
#include <vector>

#include "tessary/SaveSlot.h"
#include "tessary/SlotFolderList.h"

namespace ui {

class LoadGame : public SlotFolderList {
public:
    // Over the slots listed (SaveSlots::ofFolder() lists the folder over the first frames).
    explicit LoadGame(SaveSlots slots);

    // A click on a slot row.
    virtual void loadGame(SaveSlot& row);
    // A click on "Download Save": the online exchange takes over.
    virtual void downloadSave(SaveSlot& row);
};

} // namespace ui
