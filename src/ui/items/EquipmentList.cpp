/*
 * Collects the weapons with a count above zero, sorts them by cost and lays out one row per
 * weapon. A release on a row starts closing the list and queues the weapon's EquipmentInfo, whose
 * callback ends in give, where the count falls and the follower receives the weapon.
 */
#include "ui/items/EquipmentList.h"

#include <algorithm>

#include "kit/MouseEvent.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "ui/Label.h"
#include "ui/followers/FollowerInfo.h"
#include "ui/items/EquipmentInfo.h"
#include "ui/items/ItemList.h"
#include "ui/items/Stock.h"

namespace ui {

int EquipmentList::SortEquipment(const Equipment& a, const Equipment& b) { return a.cost - b.cost; }

// An empty inventory still counts as one row, 34 + 6 = 40 pixels, which leaves room for the
// message.
EquipmentList::EquipmentList(std::vector<int>& counts)
    : ScrollList(WIDTH, ROW * ItemList::count(counts) + EXTRA, {.closeButton = true}), equipment(&counts) {
    std::vector<Equipment::Ptr> owned;
    for (const auto& e : Equipment::list)
        if (Stock::at(counts, e->id) > 0) owned.push_back(e);
    // Stability keeps weapons of equal cost in catalogue order.
    std::stable_sort(owned.begin(), owned.end(),
                     [](const Equipment::Ptr& a, const Equipment::Ptr& b) { return SortEquipment(*a, *b) < 0; });
    if (owned.empty()) {
        Label::add(*inner, EMPTY, ROW_X, 15, {.width = WIDTH - 2 * ROW_X, .align = TextAlign::Centre});
        return;
    }
    for (size_t i = 0; i < owned.size(); ++i)
        addEquipment(*owned[i], Stock::at(counts, owned[i]->id), *inner, ROW_X, ROW_Y + ROW * static_cast<double>(i));
}

void EquipmentList::addEquipment(const Equipment& e, int n, kit::Sprite& parent, double x, double y) {
    // The id is copied for the click handler, which runs after this call has returned.
    const int id = e.id;
    FollowerInfo::addEquipment(e, parent, x, y, {.onClick = [this, id] {
        if (isPaused() || isMoving()) return;
        beginClose();
        Main::playSFX("click");
        // The list has closed by the time a follower is chosen: the details reach the counts.
        Main::openMenuLater(std::make_shared<EquipmentInfo>(
            Equipment::at(id),
            [counts = equipment](int weapon, const std::shared_ptr<Follower>& f) {
                if (f) give(*counts, weapon, *f);
            }));
    }, .count = n});
}

// Static, so it needs no list object. The count is not checked here, so a piece must be owned
// beforehand.
void EquipmentList::give(std::vector<int>& counts, int id, Follower& f) {
    const Equipment::Ptr e = Equipment::at(id);
    if (!e) return;  // no such weapon: nothing to give
    Stock::add(counts, id, -1);
    if (e->ranged)
        f.addRangedWeapon(e);
    else
        f.addMeleeWeapon(e);
    Main::playSFX("drop");
}

}  // namespace ui
