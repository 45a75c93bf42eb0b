#pragma once
// What the online download and upload lists share: a 306-pixel scrolling list of slot
// rows without a frame round its content, under a titled header bar. Rows are built
// from the listing's compressed heads, each inflated within a bound before the row
// reads it (a listed head comes from the server and is untrusted).
#include <memory>
#include <string>

#include "SaveListingResult.h"
#include "ui/SaveSlot.h"
#include "ui/ScrollList.h"

namespace tessary {

class SlotList : public ui::ScrollList {
public:
    using Row = ui::SaveSlot;
    static constexpr int WIDTH = Row::WIDTH;

protected:
    explicit SlotList(int contentHeight);
    // The header bar above the window, under the close button and the drag hint.
    void addHeader(const std::string& title);
    // Row k of the listing at y, calling select on every release over it.
    void addSlotRow(const SaveListingResult& listing, size_t k, double y, Row::Select select);
    // A titled action row at y.
    void addTitledRow(const std::string& title, const std::string& subtitle, double y, Row::Select select);
};

} // namespace tessary
