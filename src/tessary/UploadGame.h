#pragma once
// The list of the account's uploaded saves to store the running game in: every listed
// slot (overwritten after a question) and, while fewer than nine are listed, a new
// slot. Previews replace the designed follower kinds for a moment; the running game's
// own are set aside while each batch of rows is built and put back after it.
#include "tessary/SlotList.h"

namespace tessary {

class UploadGame : public SlotList {
public:
    static constexpr size_t MAX_SLOTS = 9;
    static constexpr const char* OVERWRITE_QUESTION = "Are you sure you wish to overwrite this slot?";
    static constexpr int NEW_SLOT_ID = 0;

    explicit UploadGame(const SaveListingResult& listing);

    // Writes the running game and hands it to the client for slot id (0: a new slot).
    virtual void doSave(int id);
    // A release on a row.
    virtual void checkSave(Row& row);
};

} // namespace tessary
