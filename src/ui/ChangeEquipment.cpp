/*
 * Shows one item with its stats and, when a callback is given, the other items of the same melee
 * or ranged list, each compared with the shown one. The constructor builds all of it, at a height
 * that getHeight works out beforehand from the same list. A click on a row starts the closing and
 * hands the item's index to the callback; the follower's equipment is not changed here.
 */
#include "ui/ChangeEquipment.h"

#include "Equipment.h"
#include "Follower.h"
#include "Main.h"
#include "kit/MouseEvent.h"
#include "placeholders/PlaceholderFollowerInfo.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/Text.h"
#include "ui/WeaponCompare.h"

namespace ui {

namespace {
constexpr int X = 4, STATS_Y = 39, DIVIDER_Y = 52, TITLE_Y = 56, FIRST_ROW_Y = 69;
constexpr int NAME_X = 36, TEXT_X = 40, DY1 = 11, DY2 = 22, SPEED_DX = 90;
constexpr int MARK_SIZE = 20, MARK_Y = 6, MARK_W = 32;
constexpr double MARK_ALPHA = 0.75;

const std::vector<Equipment::Ptr>& listOf(const Follower& f, const Equipment& w) { return w.ranged ? f.ranged : f.melee; }
}  // namespace

int ChangeEquipment::getHeight(const Follower& f, const Equipment& w, bool withCallback) {
    if (!withCallback) return PLAIN_HEIGHT;
    const int n = static_cast<int>(listOf(f, w).size());
    // The count includes the shown item, which gets no row; a list of one gets a second ROW, for
    // the notice that nothing else is equipped.
    return n * ROW + LIST_EXTRA + (n == 1 ? ROW : 0);
}

// The base is built before the members, so getHeight reads f and change before they are moved
// from.
ChangeEquipment::ChangeEquipment(std::shared_ptr<Follower> f, std::shared_ptr<Equipment> e, OnChange change)
    : ScrollList(WIDTH, getHeight(*f, *e, static_cast<bool>(change)), {.closeButton = true}),
      follower(std::move(f)),
      onChange(std::move(change)) {
    PlaceholderFollowerInfo::addEquipment(*e, *inner, X, X, {}, -1);
    Label::add(*inner, WeaponCompare::statsLine(*e), X, STATS_Y, {.width = WIDTH - 2 * X, .align = TextAlign::Centre});
    if (!onChange) return;
    Frame::drawWhiteDivider(inner->graphics(), X, DIVIDER_Y, WIDTH - 2 * X);
    Label::add(*inner, "Change Equipment:", X, TITLE_Y);
    const auto& list = listOf(*follower, *e);
    double y = FIRST_ROW_Y;
    for (size_t i = 0; i < list.size(); ++i) {
        const Equipment& w = *list[i];
        // Items are compared by pointer, so another one of the same name is still listed.
        if (list[i] == e) continue;
        auto row = std::make_shared<kit::Sprite>();
        row->x = X;
        row->y = y;
        WeaponCompare::drawIcon(*row, w);
        Label::add(*row, w.name, NAME_X, 0, {.color = Main::LINK_COL});
        inner->addChild(row);
        WeaponCompare::addComparison(*inner, *e, w, TEXT_X, y, DY1, DY2, SPEED_DX);
        // This is the place in the full list, not the row number: with item 1 of three shown, the
        // rows report 0 and 2.
        const int index = static_cast<int>(i);
        row->addEventListener(kit::MouseEvent::MOUSE_UP, this, [this, index](kit::Event&) { choose(index); });
        rows.emplace_back(index, row);
        y += ROW;
    }
    if (list.size() != 1) return;
    auto mark = std::make_shared<kit::Sprite>();
    mark->x = X;
    mark->y = y;
    Main::drawCore(mark->graphics(), {0.5, 0.5, static_cast<double>(Main::getBGForType(-1))});
    Label::add(*mark, "X", 0, MARK_Y, {.size = MARK_SIZE, .width = MARK_W, .align = TextAlign::Centre})->alpha = MARK_ALPHA;
    inner->addChild(mark);
    Label::add(*inner, "Nothing else equipped.", TEXT_X, y);
    Label::add(*inner, "Equip an item from the", TEXT_X, y + DY1);
    Label::add(*inner, "Equipment Menu to change", TEXT_X, y + DY2);
}

void ChangeEquipment::choose(int index) {
    if (isPaused() || isMoving()) return;
    beginClose();
    Main::playSFX("click");
    if (onChange) onChange(index);
}

}  // namespace ui
