/*
 * Lets the player pick the slot that the running game is uploaded to. A release on a row reaches
 * checkSave, which goes straight to doSave for a new slot and asks first for an existing one;
 * doSave writes the game, closes the windows and sends it.
 */
#include "tessary/UploadGame.h"

#include "shell/Main.h"
#include "tessary/SavePacket.h"
#include "tessary/Tessary.h"
#include "ui/ConfirmWindow.h"

namespace tessary {

namespace {
int uploadListHeight(size_t slots) {
    int rows = SlotList::Row::SLOT_HEIGHT * static_cast<int>(slots);
    // The constructor adds the new-slot row under this same condition; the two must agree or the
    // height will not match the rows.
    return slots < UploadGame::MAX_SLOTS ? rows + SlotList::Row::TITLED_HEIGHT : rows;
}
} // namespace

UploadGame::UploadGame(const SaveListingResult& listing) : SlotList(uploadListHeight(listing.saves.size())) {
    setsKindsAside = true;
    double top = 0;
    if (listing.saves.size() < MAX_SLOTS) {
        addTitledRow("New Save Slot", "Click to save in a new slot.", 0, [this](Row& row) { checkSave(row); });
        top = Row::TITLED_HEIGHT;
    }
    for (size_t k = 0; k < listing.saves.size(); ++k)
        addSlotRow(listing, k, top + Row::SLOT_HEIGHT * static_cast<double>(k), [this](Row& row) { checkSave(row); });
    addHeader("Choose a Slot to Upload");
}

void UploadGame::checkSave(Row& row) {
    if (isMoving()) return;
    Main::playSFX("click");
    if (!row._name) {
        doSave(NEW_SLOT_ID);
        return;
    }
    int id = SavePacket::slotId(*row._name);
    // The question may outlive this list, so it holds a weak reference and a yes then does
    // nothing.
    std::weak_ptr<UploadGame> self = sharedAs<UploadGame>();
    Main::openMenuLater(std::make_shared<ui::ConfirmWindow>(OVERWRITE_QUESTION, [self, id] {
        if (auto list = self.lock()) list->doSave(id);
    }));
}

// Main::save must come right before the upload, which reads the Main::header_pos it sets. After
// closeAll only locals are used, as this list may be gone.
void UploadGame::doSave(int id) {
    kit::ByteArray save;
    Main::save(save);
    Main::closeAll();  // this list goes too
    Tessary::uploadGame(id, save);
}

} // namespace tessary
