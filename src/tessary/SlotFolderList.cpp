#include "tessary/SlotFolderList.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/FollowerType.h"

namespace ui {

SlotFolderList::SlotFolderList(SaveSlots slots, double firstY, Row::Select select)
    : tessary::SlotList(static_cast<int>(firstY)), slots(std::move(slots)), firstY(firstY), select(std::move(select)) {
    // A usual folder is listed at once, and the list opens at its full height.
    if (this->slots.listMore()) resize(contentHeight(), false);
}

// Held to what a height can count: past some thirty million slots the last are not reached.
int SlotFolderList::contentHeight() const {
    const double height = firstY + Row::SLOT_HEIGHT * static_cast<double>(slots.names().size());
    return static_cast<int>(std::min(height, static_cast<double>(std::numeric_limits<int>::max())));
}

bool SlotFolderList::handle_frame() {
    bool settled = tessary::SlotList::handle_frame();
    if (isClosing()) return settled;
    if (!listed()) {
        if (slots.listMore()) {
            resize(contentHeight(), false);
            onListed();
        }
        return settled;
    }
    // After the list's own move of this frame, so that the rows built are those it shows.
    letGoFarRows();
    buildRowsInView();
    return settled;
}

std::pair<size_t, size_t> SlotFolderList::slotsNear(double margin) const {
    // Slot i spans [firstY + SLOT_HEIGHT * i, firstY + SLOT_HEIGHT * (i + 1)) of the content.
    const double from = -inner->y - margin - firstY, to = -inner->y + getBottom() + margin - firstY;
    const auto slotAt = [this](double at) {
        return static_cast<size_t>(std::clamp(at, 0.0, static_cast<double>(slots.names().size())));
    };
    return {slotAt(std::floor(from / Row::SLOT_HEIGHT)), slotAt(std::ceil(to / Row::SLOT_HEIGHT))};
}

// The rows in view first, top to bottom, then those within a screen of it, nearest first,
// below and then above.
void SlotFolderList::buildRowsInView() {
    const auto [viewFirst, viewLast] = slotsNear(0);
    const auto [nearFirst, nearLast] = slotsNear(getBottom());
    std::vector<size_t> wanted;
    auto want = [&](size_t i) {
        if (wanted.size() < ROWS_PER_FRAME && !rows.count(i)) wanted.push_back(i);
    };
    for (size_t i = viewFirst; i < nearLast; ++i) want(i);
    for (size_t i = viewFirst; i-- > nearFirst;) want(i);
    if (wanted.empty()) return;
    std::vector<FollowerType::Ptr> kinds;
    if (setsKindsAside) kinds = FollowerType::resetStore();
    for (size_t i : wanted) {
        auto row = std::make_shared<Row>(slots.names()[i], select, slots.shownName(i));
        row->y = firstY + Row::SLOT_HEIGHT * static_cast<double>(i);
        inner->addChild(row);
        rows.emplace(i, std::move(row));
    }
    if (setsKindsAside) FollowerType::restore(kinds);
}

void SlotFolderList::letGoFarRows() {
    const auto [keepFirst, keepLast] = slotsNear(KEEP_SCREENS * getBottom());
    for (auto it = rows.begin(); it != rows.end();) {
        if (it->first >= keepFirst && it->first < keepLast) {
            ++it;
            continue;
        }
        inner->removeChild(it->second.get());
        it = rows.erase(it);
    }
}

} // namespace ui
