/*
 * Lays out a scrolling list of slot rows between a header bar and a hint bar. Subclasses queue
 * listing rows with addSlotRow; each handle_frame turns a few of them into children of inner, lets
 * the base list move, then hides the rows far off the screen. The two bars bound the rows
 * together: addHeader sets the top limit and placeFooter the bottom one, each passing the other's
 * on unchanged. The bytes held by built rows add up in kept, which limits what later rows may
 * inflate.
 */
#include "tessary/SlotList.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "model/FollowerType.h"
#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace tessary {

namespace {
constexpr int SLOTS_HEADER_Y = -20, SLOTS_HEADER_HEIGHT = 22, HEADER_TEXT_Y = 6, SLOTS_TEXT_SIZE = 10,
              SLOTS_ALIGN_CENTRE = 1;
constexpr int SLOTS_CLOSE_BUTTON_SHIFT = 8;
constexpr int CLOSE_BUTTON_INDEX = 1;
// The hint's bar: it overlaps the rows' band as the header does, and the words stand on it
// level, between blanks, with an arrow a cell beyond each end, turned a quarter clockwise
// (it then spans its cell to the left of its x) to point along the list.
constexpr int FOOTER_HEIGHT = 18, FOOTER_OVERLAP = 2, FOOTER_TEXT_Y = 4;
constexpr const char* HINT_WORDS = " Drag To Scroll ";
constexpr char UP_ARROW = '\x83', DOWN_ARROW = '\x84';
constexpr double QUARTER_TURN = 90;
} // namespace

SlotList::SlotList(int contentHeight) : ui::ScrollList(WIDTH, contentHeight, {.closeButton = true, .frame = false}) {
    addFooter();
}

// The bar takes the hint's place in the child order, so that index is read before the hint is
// removed. The 16 characters at 10 pixels are 160 wide, so in a 306-pixel list the hint starts at
// x 73. The arrows get x 73 and 243 and, once turned, cover 63 to 73 and 233 to 243.
void SlotList::addFooter() {
    footerBar = std::make_shared<kit::Sprite>();
    ui::Frame::drawFrame(footerBar->graphics(), 0, 0, WIDTH, FOOTER_HEIGHT);
    addChildAt(footerBar, getChildIndex(dragToScroll.get()));
    removeChild(dragToScroll.get());
    const double cell = SLOTS_TEXT_SIZE, words = cell * static_cast<double>(std::strlen(HINT_WORDS));
    dragToScroll->rotation = 0;
    dragToScroll->scaleX = dragToScroll->scaleY = cell / ui::Text::FONT_HT;
    dragToScroll->setText(HINT_WORDS);
    dragToScroll->x = (WIDTH - words) / 2;
    dragToScroll->y = FOOTER_TEXT_Y;
    footerBar->addChild(dragToScroll);
    for (auto [glyph, at] : {std::pair{UP_ARROW, -cell}, std::pair{DOWN_ARROW, words}}) {
        auto arrow = std::make_shared<ui::Text>(0xFFFFFF, SLOTS_TEXT_SIZE, 0, 0, std::string(1, glyph));
        arrow->mouseEnabled = false;
        arrow->rotation = QUARTER_TURN;
        arrow->x = dragToScroll->x + at + cell;
        arrow->y = FOOTER_TEXT_Y;
        footerBar->addChild(arrow);
    }
    placeFooter();
}

void SlotList::resize(int h, bool redraw) {
    // The base goes first, because placeFooter reads the bottom edge and the hint's visibility as
    // they stand after the resize.
    ui::ScrollList::resize(h, redraw);
    placeFooter();
}

void SlotList::placeFooter() {
    footerBar->visible = dragToScroll->visible;
    footerBar->y = getBottom() - FOOTER_OVERLAP;
    // With the bar hidden there is nothing to end the rows at, so infinity lifts the lower limit.
    keepRowsWithin(rowsTop, footerBar->visible ? footerBar->y : std::numeric_limits<double>::infinity());
}

bool SlotList::handle_frame() {
    buildRows();
    bool settled = ui::ScrollList::handle_frame();
    showRowsOnScreen();  // after the list's own slide in and glide, the only moves it makes
    return settled;
}

void SlotList::showRowsOnScreen() {
    const double top = y + inner->y;  // where the content starts, in the screen's terms
    for (int i = 0; i < inner->numChildren(); ++i) {
        auto* row = inner->getChildAt(i);
        double at = top + row->y;
        // With rows 50 high, a row shows while -100 < at < HEIGHT + 50.
        row->visible = at < Main::HEIGHT + Row::SLOT_HEIGHT && at + Row::SLOT_HEIGHT > -Row::SLOT_HEIGHT;
    }
}

void SlotList::addHeader(const std::string& title) {
    auto header = std::make_shared<kit::Sprite>();
    header->y = SLOTS_HEADER_Y;
    ui::Frame::drawFrame(header->graphics(), 0, 0, WIDTH, SLOTS_HEADER_HEIGHT);
    auto text = std::make_shared<ui::Text>(0xFFFFFF, SLOTS_TEXT_SIZE, WIDTH, SLOTS_ALIGN_CENTRE, title);
    text->y = HEADER_TEXT_Y;
    header->addChild(text);
    // The button must move before the header is inserted: afterwards this index holds the header
    // and the button sits one higher.
    getChildAt(CLOSE_BUTTON_INDEX)->x -= SLOTS_CLOSE_BUTTON_SHIFT;
    addChildAt(header, CLOSE_BUTTON_INDEX);
    // The rows start at -20 + 22 = 2, the header's lower edge.
    keepRowsWithin(SLOTS_HEADER_Y + SLOTS_HEADER_HEIGHT, rowsBottom);
}

void SlotList::addSlotRow(const SaveListingResult& listing, size_t k, double y, Row::Select select) {
    // The entry holds its own name and head, so the listing may go before the row is built. A k
    // beyond either vector throws.
    pending.push_back({listing.saves.at(k), listing.headers.at(k), y, std::move(select)});
}

void SlotList::buildRows() {
    // Leaving here also spares the follower store a reset on frames with nothing to build.
    if (pending.empty()) return;
    std::vector<FollowerType::Ptr> kinds;
    if (setsKindsAside) kinds = FollowerType::resetStore();
    for (size_t built = 0; built < ROWS_PER_FRAME && !pending.empty(); ++built) {
        PendingRow next = std::move(pending.front());
        pending.pop_front();
        // Past the listing's bound a row reads nothing and shows as damaged.
        bool spent = kept >= LISTING_HEAD_BYTES;
        if (spent) next.head.clear();
        // The spent test guards this subtraction from wrapping below zero. With 100 KB of the
        // listing's bound left, a row gets 100 KB instead of 256.
        size_t limit = spent ? 0 : std::min(PREVIEW_HEAD_BYTES, LISTING_HEAD_BYTES - kept);
        // The callback refers to next, a local of this pass, so it is good only until the pass
        // ends.
        auto row = std::make_shared<Row>(next.name, std::move(next.select), "", "",
                                         [&next](const std::string&) { return std::move(next.head); }, limit);
        if (row->data) kept += row->data->length();
        row->y = next.y;
        inner->addChild(row);
    }
    if (setsKindsAside) FollowerType::restore(kinds);
}

// Built at once, outside the queue and its byte count. The row carries no name, which is how a
// select callback can tell it from a listed save.
void SlotList::addTitledRow(const std::string& title, const std::string& subtitle, double y, Row::Select select) {
    auto row = std::make_shared<Row>(std::nullopt, std::move(select), title, subtitle);
    row->y = y;
    inner->addChild(row);
}

} // namespace tessary
