/*
 * Keeps possessions as plain vectors indexed by catalogue id; counts() returns a reference into
 * Main, so an add() through it changes the real holdings.
 */
#include "ui/items/Stock.h"

#include <algorithm>

#include "shell/Main.h"

namespace ui {

int Stock::at(const std::vector<int>& counts, int id) {
    return id >= 0 && id < static_cast<int>(counts.size()) ? counts[id] : 0;
}

// An id of 5 on an array of 3 grows it to 6, zero-filled. The sum is not clamped here.
void Stock::add(std::vector<int>& counts, int id, int n) {
    if (id < 0) return;
    if (id >= static_cast<int>(counts.size())) counts.resize(id + 1, 0);
    counts[id] += n;
}

int Stock::owned(const std::vector<int>& counts) {
    return static_cast<int>(std::count_if(counts.begin(), counts.end(), [](int c) { return c > 0; }));
}

std::vector<int>& Stock::counts(Goods kind) {
    switch (kind) {
    case Goods::Items: return Main::item_list;
    case Goods::Weapons: return Main::equipment_list;
    case Goods::Books: return Main::book_list;
    }
    return Main::item_list;
}

// A count already above 255 gives 0, not a negative room.
int Stock::room(Goods kind, int id) { return std::max(0, MAX_COUNT - at(counts(kind), id)); }

}  // namespace ui
