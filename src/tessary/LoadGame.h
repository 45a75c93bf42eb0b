#pragma once
// The load screen: a scrolling list of the slots in the saves folder, listed once when
// it opens, under "Download Save" (the slots' rows are built as they come into view,
// SlotFolderList). A click on a readable slot reads the file again and
// hands it to Main::load, which refuses a damaged game with a message and leaves the
// title screen as it was; a damaged or vanished slot does nothing or says so. The file
// is read a bounded step a frame (SlotReading), a usual save whole on the click's own
// frame; a click while a slot is being read reads no other, and closing the screen
// stops the reading.
#include <memory>
#include <string>
#include <vector>

#include "shell/SlotReading.h"
#include "tessary/SaveSlot.h"
#include "tessary/SlotFolderList.h"

namespace ui {

class LoadGame : public SlotFolderList {
public:
    // Over the slots listed (SaveSlots::ofFolder() lists the folder over the first frames).
    explicit LoadGame(SaveSlots slots);

    bool handle_frame() override;
    // A click on a slot row.
    virtual void loadGame(SaveSlot& row);
    // A click on "Download Save": the online exchange takes over.
    virtual void downloadSave(SaveSlot& row);

private:
    std::shared_ptr<SlotReading> reading;  // the slot clicked last, until the screen goes
};

} // namespace ui
