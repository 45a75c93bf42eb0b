#pragma once
// The list of the account's uploaded saves to download and play (from the title
// screen's load screen, so no game is running). A row whose head cannot be read does
// nothing; any other row closes every window and fetches its slot, which is played
// only when it loads as soundly as a local save would.
#include "tessary/SlotList.h"

namespace tessary {

class DownloadGame : public SlotList {
public:
    explicit DownloadGame(const SaveListingResult& listing);

    // A release on a row.
    virtual void loadGame(Row& row);
    // Fetches slot id and loads it behind a mosaic through Main::load, which refuses a
    // damaged save as it refuses a local one ("Corrupted Save File") and then changes
    // nothing. The download is never written to a local slot.
    static void playDownload(int id);
};

} // namespace tessary
