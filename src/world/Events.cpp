// The event set's own values, the rewards it hands out (loose rewards, treasure
// chests, unique chests and their traps) and its saved record.
#include "world/Events.h"

#include <cmath>

#include "battle/Battle.h"
#include "kit/MainThread.h"
#include "kit/Random.h"
#include "model/Book.h"
#include "model/Deity.h"
#include "model/Equipment.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"
#include "ui/items/ItemPopup.h"
#include "world/Area.h"
#include "world/EventLayout.h"
#include "world/Followers.h"

namespace world {

namespace {

constexpr int TREASURE_FIELDS = 4;  // reward, minimum, maximum, weight

// Ids past the end extend the list with zeros first; id must not be negative.
void growCount(std::vector<int>& counts, int id, int by) {
    if (counts.size() <= static_cast<size_t>(id)) counts.resize(static_cast<size_t>(id) + 1, 0);
    counts[id] += by;
}

// Without a running Main the popup is dropped, while the reward itself has already been counted by
// addItem.
void showPopup(const std::shared_ptr<kit::DisplayObject>& popup) {
    if (Main::instance && Main::instance->inner) Main::instance->inner->addChild(popup);
}

} // namespace

Events::Events(const GroupsFn& groupsFn, std::vector<double> pdf, std::vector<int> records, std::vector<int> uniques,
               int battles)
    : item_pdf(std::move(pdf)), treasure(std::move(records)), unique(std::move(uniques)), battle_ct(battles) {
    if (groupsFn) groupsFn(enemy_groups);
}

// Mirrors firstMisc() - firstItem() of EventLayout and must change with it: 100 rewards, 2 unique
// chests and m = 0 give 100 + 2 + 7 + 1 + 0 = 110.
int Events::signId(int m) const { return rewardCount() + uniqueCt() + EventLayout::SPECIALS + 1 + m; }

int Events::rewardCount() {
    return static_cast<int>(Item::list.size() + Equipment::list.size() + Book::list.size());
}

int Events::equipId(int e) { return static_cast<int>(Item::list.size()) + e; }

int Events::bookId(int b) { return static_cast<int>(Item::list.size() + Equipment::list.size()) + b; }

std::vector<double> Events::createPDF() { return std::vector<double>(static_cast<size_t>(rewardCount()), 0.0); }

// Reward ids run through items, then equipment, then books. With 10 items, 5 pieces of equipment
// and 3 books, id 12 is equipment 2 and id 16 is book 1; id 18 matches no branch and gives
// nothing.
void Events::addItem(int id, int count, bool popupSound) {
    int items = static_cast<int>(Item::list.size()), equipment = static_cast<int>(Equipment::list.size());
    int books = static_cast<int>(Book::list.size());
    if (id == GOLD) {
        Main::gold += count;
        showPopup(ui::ItemPopup::createGold(count, popupSound));
    } else if (id >= 0 && id < items) {
        Main::gainItems(id, count);
        showPopup(ui::ItemPopup::createItem(id, count, popupSound));
    } else if (id >= items && id - items < equipment) {
        growCount(Main::equipment_list, id - items, count);
        showPopup(ui::ItemPopup::createEquipment(id - items, count, popupSound));
    } else if (id >= items + equipment && id - items - equipment < books) {
        growCount(Main::book_list, id - items - equipment, count);
        showPopup(ui::ItemPopup::createBook(id - items - equipment, count, popupSound));
    }
}

void Events::openBox(bool popupSound) {
    std::vector<double> sums;
    double total = 0;
    // Starts at the weight of the first record and steps by whole records. Weights 5, 3, 2 give
    // sums 5, 8, 10, and drawing index 1 leads to a = 4, the start of the second record.
    for (size_t i = TREASURE_FIELDS - 1; i < treasure.size(); i += TREASURE_FIELDS) sums.push_back(total += treasure[i]);
    if (sums.empty()) return;  // a set without treasure records has nothing to give
    size_t a = static_cast<size_t>(Main::drawCDF(sums)) * TREASURE_FIELDS;
    int lo = treasure[a + 1], hi = treasure[a + 2];
    int amount = static_cast<int>(std::floor(lo + (hi - lo + 1) * kit::random()));
    addItem(treasure[a], amount, popupSound);
    if (!popupSound) Main::playSFX("chest");
}

// Picks from the fourth band, or from the second when unique_group is set. With 17 groups the
// fourth band starts at 15 and has two left, so the result is 15 or 16; with 15 or fewer the last
// group is used. The list must not be empty, which openChest checks first.
int Events::trapGroup() const {
    int band = unique_group ? 1 : 3;
    int first = BAND_SIZE * band;
    int inBand = std::min(BAND_SIZE, static_cast<int>(enemy_groups.size()) - first);
    if (inBand <= 0) return static_cast<int>(enemy_groups.size()) - 1;
    return first + static_cast<int>(std::floor(kit::random() * inBand));
}

void Events::openChest(Area& area, Followers& party, int, int, int j) {
    // The entries are (reward, chest count) pairs, so entry j has its reward at 2 * j.
    int reward = unique.at(static_cast<size_t>(2 * j));
    if (j < battle_ct || enemy_groups.empty()) {  // no guard to fight: the reward at once
        addItem(reward, 1, false);
        Main::playSFX("chest");
        return;
    }
    auto& group = *enemy_groups[static_cast<size_t>(trapGroup())];
    auto battle = area.enemySide(group, false);
    // The callback holds the battle and the area weakly: it keeps neither alive and does nothing
    // once either is gone. The party's tile is copied now, so the return goes to where the chest
    // was opened.
    std::weak_ptr<Battle> fought = battle;
    std::weak_ptr<Area> self = area.weak_from_this();
    int tileX = party.tileX(), tileY = party.tileY();
    area.showBattle(group, battle, [fought, self, reward, tileX, tileY] {
        auto b = fought.lock();
        if (!b || !self.lock()) return;
        Main::instance->endBattle(*b, [self, tileX, tileY] {
            if (auto a = self.lock()) a->returnTo(tileX, tileY);
        }, nullptr);
        // The reward depends on winning; any other result ends the battle without it.
        if (b->result == Battle::TEAM1_VICTORY) addItem(reward, 1, true);
    });
    Main::playSFX("chest");
    Main::openMenuLater(std::make_shared<ui::DialogBox>("It's a trap!", nullptr, ui::DialogBoxOptions{.lines = 1}));
}

void Events::write(kit::ByteArray& out) const {
    for (const auto& g : enemy_groups) g->write(out);
}

// No group count is stored. The set must already hold as many groups as were written, in the same
// order, and their randomly drawn members are replaced by the saved ones.
void Events::read(kit::ByteArray& in) {
    for (const auto& g : enemy_groups) g->read(in);
}

} // namespace world
