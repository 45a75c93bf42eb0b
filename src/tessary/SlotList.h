#pragma once
// What the online download and upload lists share (and the local save and load screens
// use for their frame): a 306-pixel scrolling list of slot rows without a frame round
// its content, under a titled header bar. The list is about as wide as the screen, so
// its drag hint stands on a bar of its own under the rows (shown while the rows are
// longer than the list), the words level and the two arrows turned along the list.
//
// A listing comes from the server and is untrusted, so its rows cost a bounded amount
// of work a frame and of memory in all: they are built in listing order, at most
// ROWS_PER_FRAME a frame from the list's first frame on (a row not built yet is an
// empty stretch that answers no click); each row inflates its head within
// PREVIEW_HEAD_BYTES, and once the built rows keep LISTING_HEAD_BYTES of heads the
// rest read nothing; a row past either bound shows as damaged. Only the rows on the
// screen, or within a row of it, are drawn, so a long list costs a frame no more than
// a short one.
#include <deque>
#include <memory>
#include <string>

#include "tessary/SaveListingResult.h"
#include "tessary/SaveSlot.h"
#include "ui/ScrollList.h"

namespace tessary {

class SlotList : public ui::ScrollList {
public:
    using Row = ui::SaveSlot;
    static constexpr int WIDTH = Row::WIDTH;
    // A few rows a frame: the first ones fill the list's view as it opens.
    static constexpr size_t ROWS_PER_FRAME = 3;
    // Far beyond any real head, whose compressed form must stay below 32 KB.
    static constexpr size_t PREVIEW_HEAD_BYTES = 256u << 10;
    static constexpr size_t LISTING_HEAD_BYTES = 16u << 20;

    bool handle_frame() override;
    void resize(int h, bool redraw = true) override;
    // The bar under the rows that holds the drag hint.
    const kit::Sprite& footer() const { return *footerBar; }
    // Listed rows not built yet.
    size_t pendingRows() const { return pending.size(); }
    // The inflated heads the built rows keep, in bytes.
    size_t keptHeadBytes() const { return kept; }

protected:
    explicit SlotList(int contentHeight);
    // The header bar above the window, under the close button and the drag hint.
    void addHeader(const std::string& title);
    // Queues row k of the listing at y, calling select on every release over it.
    void addSlotRow(const SaveListingResult& listing, size_t k, double y, Row::Select select);
    // A titled action row at y.
    void addTitledRow(const std::string& title, const std::string& subtitle, double y, Row::Select select);
    // Set by a list shown over a running game: its designed follower kinds are set
    // aside while rows are built and put back after each batch.
    bool setsKindsAside = false;

private:
    // Moves the hint onto its bar under the rows.
    void addFooter();
    // Shows the bar with the hint, at the foot of the rows that show, and ends the rows there.
    void placeFooter();
    std::shared_ptr<kit::Sprite> footerBar;
    // Builds the next rows of the listing, at most ROWS_PER_FRAME.
    void buildRows();
    // Shows the rows on the screen or within a row of it and hides the rest.
    void showRowsOnScreen();

    struct PendingRow {
        std::string name;
        kit::ByteArray head;  // compressed, as listed
        double y;
        Row::Select select;
    };
    std::deque<PendingRow> pending;
    size_t kept = 0;
};

} // namespace tessary
