#pragma once
// What the local save and load screens share: the list of the slots in the saves folder
// under the screen's titled rows, in the order SaveSlots gives them. However many slots
// there are, a frame costs little and the list holds the memory of a few screens of rows:
// - a folder is listed a step (SaveSlots::listMore) as the list is made and a step each
//   frame after (a usual folder as the list is made), and the slots show, the list at
//   its full height, once it is done;
// - a slot's row is built only once it comes within a screen of the list's view, at most
//   ROWS_PER_FRAME a frame, the ones in view first; a row more than KEEP_SCREENS screens
//   out of view is let go, and built again from its file should the list come back to it.
// A slot whose row is not built yet is an empty stretch that answers no click. The screen
// over a running game sets its designed kinds aside while each batch of rows reads
// (setsKindsAside).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/SaveSlots.h"
#include "tessary/SlotList.h"

namespace ui {

class SlotFolderList : public tessary::SlotList {
public:
    // A row this many screens out of view is let go.
    static constexpr int KEEP_SCREENS = 2;

    bool handle_frame() override;
    // Whether the slots are listed (their rows may be built from then on).
    bool listed() const { return slots.complete(); }
    // The slot names listed, in list order; none while the folder is being listed.
    const std::vector<std::string>& slotNames() const { return slots.names(); }
    // The slot rows built and kept now.
    size_t builtRows() const { return rows.size(); }

protected:
    // Slot i's row lies at firstY + SLOT_HEIGHT * i; a click on it calls select.
    SlotFolderList(SaveSlots slots, double firstY, Row::Select select);
    // Called on the frame the folder's listing completes (not for a listing complete as the
    // list is made: a screen then has its names from its constructor on).
    virtual void onListed() {}

private:
    int contentHeight() const;
    // The slots whose rows lie within `margin` pixels of the view: [first, last).
    std::pair<size_t, size_t> slotsNear(double margin) const;
    void buildRowsInView();
    void letGoFarRows();

    SaveSlots slots;
    double firstY;
    Row::Select select;
    std::map<size_t, std::shared_ptr<Row>> rows;  // by slot index: the rows built and kept
};

} // namespace ui
