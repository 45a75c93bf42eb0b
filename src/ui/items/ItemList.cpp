/*
 * Lists the held items and carries a press on one through to its use. Outside battle itemConfirm
 * opens an ItemInfo that works through useItem. In battle battlePress creates a DragIcon whose
 * drop goes to useItemBattle, or whose click, for an item with target 0, goes to itemConfirm2 and
 * an ItemInfo using useItemBattle2. The use functions lower Main::item_list, whichever counts the
 * list was given, and do so after the item's own use succeeds.
 */
#include "ui/items/ItemList.h"

#include <algorithm>

#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "battlescreen/DragIcon.h"
#include "battlescreen/FollowerRenderer.h"
#include "kit/MouseEvent.h"
#include "model/Deity.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "ui/Label.h"
#include "ui/Text.h"
#include "ui/items/Description.h"
#include "ui/items/ItemInfo.h"
#include "ui/items/Stock.h"

namespace ui {

namespace {
constexpr double ITEMS_DRAG_ALPHA = 1.0;
constexpr int RECHARGE_STEPS = 2;  // a used item keeps the deity busy for two battle steps
}  // namespace

int ItemList::count(const std::vector<int>& items) { return std::max(1, Stock::owned(items)); }

int ItemList::SortItems(const Item& a, const Item& b) { return a.cost - b.cost; }

// The name hangs inside the picture, the count beside it in the container. ItemInfo finds the
// count by that order of children, picture then count, so keep it. A count of 0 or 1 gets no label
// unless showCount is set.
std::shared_ptr<kit::Sprite> ItemList::addIcon(const Item& item, kit::Sprite& container, double x, double y, int count,
                                               bool highlight, bool showName, bool showCount) {
    auto icon = std::make_shared<kit::Sprite>();
    Main::drawCore(icon->graphics(), {0.5, 0.5, static_cast<double>(Main::SKILL_BG + 15), 0.5, 0.5,
                                      static_cast<double>(Main::ITEM_ST + item.id)});
    icon->x = x;
    icon->y = y;
    container.addChild(icon);
    if (showName) Label::add(*icon, item.name, NAME_X, 0, {.color = highlight ? Main::LINK_COL : 0xFFFFFF});
    if (showCount || count > 1)
        Label::add(container, std::to_string(count), x, y + COUNT_Y,
                   {.width = COUNT_W, .align = TextAlign::Right, .mouse = false});
    return icon;
}

std::shared_ptr<kit::Sprite> ItemList::addItem(const Item& item, kit::Sprite& container, double x, double y, int count,
                                               bool highlight, bool showCount) {
    auto icon = addIcon(item, container, x, y, count, highlight, true, showCount);
    Description::addLines(container, item.desc, x + NAME_X, y + Description::LINE);
    return icon;
}

ItemList::ItemList(const std::vector<int>& counts)
    : ScrollList(WIDTH, ROW * count(counts) + EXTRA, {.closeButton = true}), items(&counts) {
    auto owned = Stock::held(Item::list, counts, SortItems);
    if (owned.empty()) {
        Label::add(*inner, EMPTY, ROW_X, 15, {.width = WIDTH - 2 * ROW_X, .align = TextAlign::Centre});
        return;
    }
    for (size_t k = 0; k < owned.size(); ++k)
        _addItem(*owned[k], Stock::at(counts, owned[k]->id), *inner, ROW_X, ROW_Y + ROW * static_cast<double>(k));
}

void ItemList::_addItem(const Item& item, int n, kit::Sprite& container, double x, double y) {
    auto icon = addItem(item, container, x, y, n, true);
    const int32_t id = item.id;
    if (Main::isBattle()) {
        icon->addEventListener(kit::MouseEvent::MOUSE_DOWN, this, [this, id](kit::Event& e) {
            if (auto* m = dynamic_cast<kit::MouseEvent*>(&e)) battlePress(Item::list.at(id), *m);
        });
    } else {
        icon->addEventListener(kit::MouseEvent::MOUSE_UP, this, [this, id](kit::Event&) { itemConfirm(Item::list.at(id)); });
    }
}

// An item with target 0 does not close the windows here, as its click must still reach
// itemConfirm2 on this list; the others close them before the drag begins.
void ItemList::battlePress(const Item& item, kit::MouseEvent& e) {
    if (isPaused()) return;
    Main::playSFX("click");
    DragIcon::InstantFunc onClick;
    if (item.target == 0) {
        std::weak_ptr<ItemList> self = sharedAs<ItemList>();
        const int32_t id = item.id;
        onClick = [self, id](kit::MouseEvent&) {
            if (auto list = self.lock()) list->itemConfirm2(Item::list.at(id));
        };
    } else {
        Main::closeAll();
    }
    // The complement turns an id into a negative entry, 5 into -6 and even 0 into -1;
    // useItemBattle turns it back.
    auto icon = std::make_shared<DragIcon>(&Main::getBattle(), ~item.id, &ItemList::useItemBattle, ITEMS_DRAG_ALPHA,
                                           std::move(onClick));
    Main::instance->addChild(icon);
    icon->init(e);
}

void ItemList::itemConfirm(const Item& item) {
    if (isPaused() || isMoving()) return;
    beginClose();
    Main::openMenuLater(std::make_shared<ItemInfo>(item, &ItemList::useItem));
}

// The click handler holds a shared pointer during this call, so the list survives closeAll and its
// members can still be read. Nothing opens when the item is gone, the battle is over or the deity
// is still recharging.
void ItemList::itemConfirm2(const Item& item) {
    Main::closeAll();
    if (Stock::at(*items, item.id) == 0 || !Main::isBattle()) return;
    if (Main::getBattle().battle->result != Battle::IN_PROGRESS || Main::player->recharge > 0) return;
    if (!isClosing()) beginClose();
    Main::openMenuLater(std::make_shared<ItemInfo>(item, &ItemList::useItemBattle2));
}

bool ItemList::useItem(int32_t id, Follower* follower) {
    if (!Item::list.at(id).use(follower)) return false;
    Stock::add(Main::item_list, id, -1);
    // The autosave comes after the stock is lowered, so it does not run with the old count.
    if (id == Main::ROPE_ITEM) Main::autosave();
    return true;
}

bool ItemList::useItemBattle2(int32_t id, Follower* follower) {
    // The last one may have gone since the use was offered (a second drag of a hotbar slot).
    if (Stock::at(Main::item_list, id) <= 0) return false;
    if (!Item::list.at(id).use(follower)) return false;
    Stock::add(Main::item_list, id, -1);
    // Items up to id 18 close the windows and set both recharge values to two steps' worth of
    // frames; while recharge is above 0, itemConfirm2 opens nothing.
    if (id <= LAST_RECHARGING_ITEM) {
        Main::closeAll();
        Main::player->recharge = Main::player->max_recharge = RECHARGE_STEPS * BattleRenderer::FRAME_RATE;
    }
    return true;
}

bool ItemList::useItemBattle(int32_t entry, FollowerRenderer* renderer) {
    return useItemBattle2(~entry, renderer ? renderer->follower.get() : nullptr);
}

}  // namespace ui
