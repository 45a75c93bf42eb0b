#include "tessary/DownloadGame.h"

#include "shell/Main.h"
#include "tessary/SavePacket.h"
#include "tessary/Tessary.h"
#include "transition/Mosaic.h"

namespace tessary {

DownloadGame::DownloadGame(const SaveListingResult& listing)
    : SlotList(Row::SLOT_HEIGHT * static_cast<int>(listing.saves.size())) {
    for (size_t k = 0; k < listing.saves.size(); ++k)
        addSlotRow(listing, k, Row::SLOT_HEIGHT * static_cast<double>(k), [this](Row& row) { loadGame(row); });
    addHeader("Choose a Slot to Download");
}

void DownloadGame::loadGame(Row& row) {
    if (isMoving() || !row.data || !row._name) return;
    Main::playSFX("click");
    int id = SavePacket::slotId(*row._name);
    Main::closeAll();  // this list goes too: nothing here may be touched after it
    playDownload(id);
}

void DownloadGame::playDownload(int id) {
    Tessary::downloadGame(id, [](kit::ByteArray& save) {
        transition::Mosaic::start();
        // The same refusal as a local slot's: a damaged save shows "Corrupted Save
        // File" and leaves the running state as it was.
        Main::load(save);
    });
}

} // namespace tessary
