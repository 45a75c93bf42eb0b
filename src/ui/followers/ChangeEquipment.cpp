/*
 * Builds the window's whole content once, in the constructor: the weapon in use with its stats,
 * then, if a callback was given, one clickable row for each other weapon in the list listOf picks.
 * Every row remembers its weapon's index in that list and hands it to choose, which starts the
 * closing and calls the callback. Without a callback the window stops after the stats and keeps
 * the short height. getHeight has to follow the layout constants, as it is worked out before
 * anything is drawn.
 */
#include "ui/followers/ChangeEquipment.h"

#include "kit/MouseEvent.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/Text.h"
#include "ui/followers/FollowerInfo.h"
#include "ui/followers/WeaponCompare.h"

namespace ui {

namespace {
constexpr int CHANGE_X = 4, CHANGE_STATS_Y = 39, CHANGE_DIVIDER_Y = 52, CHANGE_TITLE_Y = 56, CHANGE_FIRST_ROW_Y = 69;
constexpr int CHANGE_NAME_X = 36, CHANGE_TEXT_X = 40, DY1 = 11, DY2 = 22, CHANGE_SPEED_DX = 90;
constexpr int CHANGE_MARK_SIZE = 20, CHANGE_MARK_Y = 6, MARK_W = 32;
constexpr double MARK_ALPHA = 0.75;
constexpr int CHANGE_STUN_MARK = -1;  // a negative count adds " (stun)" to a stunning weapon's name

const std::vector<Equipment::Ptr>& listOf(const Follower& f, const Equipment& w) { return w.ranged ? f.ranged : f.melee; }
}  // namespace

// The weapon in use is one of the n, so n rows cover it and the n - 1 others: 3 weapons give 3 *
// 34 + 37 = 139, and the last row ends at 69 + 2 * 34 = 137. A single weapon gets one more row,
// 105 in all, for the "Nothing else equipped." text.
int ChangeEquipment::getHeight(const Follower& f, const Equipment& w, bool withCallback) {
    if (!withCallback) return PLAIN_HEIGHT;
    const int n = static_cast<int>(listOf(f, w).size());
    return n * ROW + LIST_EXTRA + (n == 1 ? ROW : 0);
}

// The base is initialised first, so getHeight reads f and change before the members below move
// them away. From then on only follower and onChange may be used.
ChangeEquipment::ChangeEquipment(std::shared_ptr<Follower> f, std::shared_ptr<Equipment> e, OnChange change)
    : ScrollList(WIDTH, getHeight(*f, *e, static_cast<bool>(change)), {.closeButton = true}),
      follower(std::move(f)),
      onChange(std::move(change)) {
    FollowerInfo::addEquipment(*e, *inner, CHANGE_X, CHANGE_X, {.count = CHANGE_STUN_MARK});
    Label::add(*inner, WeaponCompare::statsLine(*e), CHANGE_X, CHANGE_STATS_Y,
               {.width = WIDTH - 2 * CHANGE_X, .align = TextAlign::Centre});
    if (!onChange) return;
    Frame::drawWhiteDivider(inner->graphics(), CHANGE_X, CHANGE_DIVIDER_Y, WIDTH - 2 * CHANGE_X);
    Label::add(*inner, "Change Equipment:", CHANGE_X, CHANGE_TITLE_Y);
    const auto& list = listOf(*follower, *e);
    double y = CHANGE_FIRST_ROW_Y;
    for (size_t i = 0; i < list.size(); ++i) {
        const Equipment& w = *list[i];
        // The same object is skipped, not an equal one, so a second weapon with the same values
        // still gets a row. y does not advance here while i does: with the second of three weapons
        // in use, the rows at 69 and 103 report 0 and 2.
        if (list[i] == e) continue;
        auto row = std::make_shared<kit::Sprite>();
        row->x = CHANGE_X;
        row->y = y;
        WeaponCompare::drawIcon(*row, w);
        Label::add(*row, w.name, CHANGE_NAME_X, 0, {.color = Main::LINK_COL});
        inner->addChild(row);
        WeaponCompare::addComparison(*inner, *e, w, CHANGE_TEXT_X, y, DY1, DY2, CHANGE_SPEED_DX);
        const int index = static_cast<int>(i);
        row->addEventListener(kit::MouseEvent::MOUSE_UP, this, [this, index](kit::Event&) { choose(index); });
        rows.emplace_back(index, row);
        y += ROW;
    }
    if (list.size() != 1) return;
    auto mark = std::make_shared<kit::Sprite>();
    mark->x = CHANGE_X;
    mark->y = y;
    Main::drawCore(mark->graphics(), {0.5, 0.5, static_cast<double>(Main::getBGForType(-1))});
    Label::add(*mark, "X", 0, CHANGE_MARK_Y, {.size = CHANGE_MARK_SIZE, .width = MARK_W, .align = TextAlign::Centre})->alpha = MARK_ALPHA;
    inner->addChild(mark);
    Label::add(*inner, "Nothing else equipped.", CHANGE_TEXT_X, y);
    Label::add(*inner, "Equip an item from the", CHANGE_TEXT_X, y + DY1);
    Label::add(*inner, "Equipment Menu to change", CHANGE_TEXT_X, y + DY2);
}

// Releases are dropped while the window is paused or moving. The closing starts before the
// callback runs.
void ChangeEquipment::choose(int index) {
    if (isPaused() || isMoving()) return;
    beginClose();
    Main::playSFX("click");
    if (onChange) onChange(index);
}

}  // namespace ui
