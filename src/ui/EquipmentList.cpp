/*
 * Shows the equipment in stock as a scrolling list, cheapest first, and passes a chosen item on to
 * a follower. A click on a row starts closing the list and queues an info window, whose callback
 * runs offer; that either calls give directly or asks for confirmation first. The stock counts
 * stay with the caller and are reached through a pointer, so they must outlive the list and the
 * windows queued after it.
 */
#include "ui/EquipmentList.h"

#include <algorithm>

#include "Equipment.h"
#include "Follower.h"
#include "Main.h"
#include "kit/MouseEvent.h"
#include "placeholders/PlaceholderFollowerInfo.h"
#include "ui/ConfirmWindow.h"
#include "ui/EquipmentInfo.h"
#include "ui/ItemList.h"
#include "ui/Label.h"
#include "ui/Stock.h"

namespace ui {

int EquipmentList::SortEquipment(const Equipment& a, const Equipment& b) { return a.cost - b.cost; }

EquipmentList::EquipmentList(std::vector<int>& counts)
    : ScrollList(WIDTH, ROW * ItemList::count(counts) + EXTRA, {.closeButton = true}), equipment(&counts) {
    std::vector<Equipment::Ptr> owned;
    for (const auto& e : Equipment::list)
        if (Stock::at(counts, e->id) > 0) owned.push_back(e);
    // The stable sort keeps items of equal cost in the order of Equipment::list.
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
    // The handler runs long after this call, so it keeps the id and not the reference e.
    const int id = e.id;
    PlaceholderFollowerInfo::addEquipment(e, parent, x, y, [this, id](kit::MouseEvent&) {
        if (isPaused() || isMoving()) return;
        beginClose();
        Main::playSFX("click");
        // The list has closed by the time a follower is chosen: the details reach the counts.
        Main::openMenuLater(std::make_shared<EquipmentInfo>(
            Equipment::at(id),
            [counts = equipment](int weapon, const std::shared_ptr<Follower>& f) { offer(*counts, weapon, f); }));
    }, n);
}

std::string EquipmentList::replaceQuestion(const Follower& f, const Equipment& incoming) {
    const auto& carried = incoming.ranged ? f.ranged : f.melee;
    // The fallback words keep front() from being called on an empty vector.
    const std::string lost = carried.empty() ? std::string("a weapon") : carried.front()->name;
    return f.name + " already carries " + std::to_string(MAX_CARRIED) + (incoming.ranged ? " ranged" : " melee") +
           " weapons. " + incoming.name + " will replace " + lost + ", which will be lost. Equip anyway?";
}

void EquipmentList::give(std::vector<int>& counts, int id, Follower& f) {
    Stock::add(counts, id, -1);
    const Equipment::Ptr e = Equipment::at(id);
    if (e->ranged)
        f.addRangedWeapon(e);
    else
        f.addMeleeWeapon(e);
    Main::playSFX("drop");
}

void EquipmentList::offer(std::vector<int>& countsRef, int id, const std::shared_ptr<Follower>& f) {
    const Equipment::Ptr e = Equipment::at(id);
    if (!e || !f) return;
    const auto& carried = e->ranged ? f->ranged : f->melee;
    // The callback captures a pointer because capturing the reference by value would copy the
    // vector, and the item would not leave the caller's stock.
    std::vector<int>* counts = &countsRef;
    if (static_cast<int>(carried.size()) < MAX_CARRIED) return give(*counts, id, *f);
    Main::openMenuLater(std::make_shared<ConfirmWindow>(replaceQuestion(*f, *e), [counts, id, f] {
        give(*counts, id, *f);
    }));
}

}  // namespace ui
