#include "SlotList.h"

#include "SavePacket.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace tessary {

namespace {
constexpr int HEADER_Y = -20, HEADER_HEIGHT = 22, HEADER_TEXT_Y = 6, TEXT_SIZE = 10, ALIGN_CENTRE = 1;
constexpr int CLOSE_BUTTON_SHIFT = 8, HINT_SHIFT = 6;
constexpr int CLOSE_BUTTON_INDEX = 1, HINT_INDEX = 2;
} // namespace

SlotList::SlotList(int contentHeight) : ui::ScrollList(WIDTH, contentHeight, {.closeButton = true, .frame = false}) {}

void SlotList::addHeader(const std::string& title) {
    auto header = std::make_shared<kit::Sprite>();
    header->y = HEADER_Y;
    ui::Frame::drawFrame(header->graphics(), 0, 0, WIDTH, HEADER_HEIGHT);
    auto text = std::make_shared<ui::Text>(0xFFFFFF, TEXT_SIZE, WIDTH, ALIGN_CENTRE, title);
    text->y = HEADER_TEXT_Y;
    header->addChild(text);
    getChildAt(CLOSE_BUTTON_INDEX)->x -= CLOSE_BUTTON_SHIFT;
    if (numChildren() > HINT_INDEX) getChildAt(HINT_INDEX)->x -= HINT_SHIFT;
    addChildAt(header, CLOSE_BUTTON_INDEX);
}

void SlotList::addSlotRow(const SaveListingResult& listing, size_t k, double y, Row::Select select) {
    const kit::ByteArray& head = listing.headers.at(k);
    auto row = std::make_shared<Row>(listing.saves.at(k), std::move(select), "", "",
                                     [&head](const std::string&) { return SavePacket::inflateHead(head); });
    row->y = y;
    inner->addChild(row);
}

void SlotList::addTitledRow(const std::string& title, const std::string& subtitle, double y, Row::Select select) {
    auto row = std::make_shared<Row>(std::nullopt, std::move(select), title, subtitle);
    row->y = y;
    inner->addChild(row);
}

} // namespace tessary
