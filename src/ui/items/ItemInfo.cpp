/*
 * Builds the item window in one of four shapes (mana, whole team, pick a follower, plain) and
 * routes a use to the function the opener supplied. "Use" goes through useButton with no follower,
 * a release on a follower through use_item_func. Both read the owned count first and show one less
 * on success, because the supplied function itself takes the item from the stock.
 */
#include "ui/items/ItemInfo.h"

#include <vector>

#include "battlescreen/ManaSlider.h"
#include "model/Follower.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "ui/Button.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/Text.h"
#include "ui/items/ItemInfoSelectFollower.h"
#include "ui/items/ItemList.h"
#include "ui/items/Stock.h"

namespace ui {

namespace {
constexpr int MANA_ITEM_A = 8, MANA_ITEM_B = 30;
constexpr int COUNT_SHOWN = 9;  // any count above 1 makes the row lay out its count label
constexpr int LABEL_X = 4, MIDDLE_Y = 39, ITEM_RESERVE_Y = 97, ITEM_SELECT_Y = 163;
constexpr int ITEM_SLIDER_X = 104, ITEM_SLIDER_Y = 41, ITEM_SLIDER_W = 162;
constexpr int BUTTON_Y_MANA = 59, BUTTON_Y_TEAM = 101, BUTTON_Y_TARGETS = 159, BUTTON_Y_PLAIN = 43;
constexpr int ITEM_CLOSE_X = 194, USE_X = 8, NOTE_DY = 6;
constexpr int ROW_FRAME_DY = 13, ROW_FRAME_W = 198, ROW_FRAME_H = 41, ITEM_FIRST_X = 7, ITEM_STEP = 32, TARGET_DY = 16;
constexpr uint32_t ITEM_WARNING = 0xFF6666;

// Followers stand 32 pixels apart from x = 7, so the third is at 71. A null select function makes
// a row that is only looked at.
std::shared_ptr<kit::Sprite> showTeamRow(kit::Sprite& container, double y, int32_t target,
                                         const ItemInfo::SelectFunc& selectFunc, const char* label,
                                         const std::vector<std::shared_ptr<Follower>>& followers) {
    Label::add(container, label, LABEL_X, y);
    Frame::drawFrame(container.graphics(), LABEL_X, y + ROW_FRAME_DY, ROW_FRAME_W, ROW_FRAME_H, true);
    auto row = std::make_shared<kit::Sprite>();
    for (size_t i = 0; i < followers.size(); ++i)
        row->addChild(std::make_shared<_ItemInfo::SelectFollower>(
            followers[i], ITEM_FIRST_X + ITEM_STEP * static_cast<double>(i), y + TARGET_DY, target, selectFunc));
    container.addChild(row);
    return row;
}

}  // namespace

// Targets above 6 and the item with id 2 are refused, which puts the battle note in place of
// "Use".
bool ItemInfo::usableOutsideBattle(const Item& item) { return item.target <= WHOLE_TEAM && item.id != NO_OUTSIDE_USE; }
bool ItemInfo::isManaItem(const Item& item) { return item.id == MANA_ITEM_A || item.id == MANA_ITEM_B; }

// Mana items are told by id and come first, so their target has no say in the height.
int ItemInfo::getHeight(const Item& item) {
    if (isManaItem(item)) return HEIGHT_MANA;
    if (item.target != 0 && usableOutsideBattle(item)) return item.target == WHOLE_TEAM ? HEIGHT_TEAM : HEIGHT_TARGETS;
    return HEIGHT_PLAIN;
}

std::shared_ptr<kit::Sprite> ItemInfo::showPlayerTeam(kit::Sprite& c, double y, int32_t target, SelectFunc f) {
    return showTeamRow(c, y, target, f, "Active Followers:", Main::player_team);
}

std::shared_ptr<kit::Sprite> ItemInfo::showReserveTeam(kit::Sprite& c, double y, int32_t target, SelectFunc f) {
    return showTeamRow(c, y, target, f, "Reserve Followers:", Main::player_reserves);
}

void ItemInfo::updatePlayerTeam(kit::Sprite& row) {
    for (int i = 0; i < row.numChildren(); ++i)
        if (auto* t = dynamic_cast<_ItemInfo::SelectFollower*>(row.getChildAt(i))) t->update();
}

ItemInfo::ItemInfo(const Item& it, UseFunc use)
    : Window(WIDTH, getHeight(it), {.align = WindowAlign::Centre, .frame = FrameStyle::Textured}),
      item(it),
      useFunc(std::move(use)) {
    bool useButtonShown = true;
    ItemList::addItem(item, *this, 4, 4, COUNT_SHOWN);
    // The count label is found by its place: addIcon adds the picture first and the count second,
    // and a close button would push both up by one. Reordering those calls would leave the cast
    // with another child.
    countText = std::dynamic_pointer_cast<Text>(childPtrAt(1 + (closeButton ? 1 : 0)));
    updateCt(owned());
    int yb = BUTTON_Y_PLAIN;
    if (isManaItem(item)) {
        Label::add(*this, "DEITY MP:", LABEL_X, MIDDLE_Y);
        slider = std::make_shared<ManaSlider>(Main::player, ITEM_SLIDER_W, this);
        slider->x = ITEM_SLIDER_X;
        slider->y = ITEM_SLIDER_Y;
        addChild(slider);
        yb = BUTTON_Y_MANA;
    } else if (item.target == WHOLE_TEAM) {
        // No select function here: the whole team is served by one press of "Use".
        team = showPlayerTeam(*this, MIDDLE_Y, WHOLE_TEAM, nullptr);
        yb = BUTTON_Y_TEAM;
    } else if (usableOutsideBattle(item) && item.target != 0) {
        auto select = [this](Follower& f) { return use_item_func(f); };
        showPlayerTeam(*this, MIDDLE_Y, item.target, select);
        showReserveTeam(*this, ITEM_RESERVE_Y, item.target, select);
        useButtonShown = false;
        Label::add(*this, "Select Target", LABEL_X, ITEM_SELECT_Y, {.color = ITEM_WARNING});
        yb = BUTTON_Y_TARGETS;
    }
    auto close = std::make_shared<Button>("Close", [this] { beginClose(); });
    close->x = ITEM_CLOSE_X;
    close->y = yb;
    addChild(close);
    if (!useButtonShown) return;
    if (usableOutsideBattle(item)) {
        auto use = std::make_shared<Button>("Use", [this] { useButton(); });
        use->x = USE_X;
        use->y = yb;
        addChild(use);
    } else {
        Label::add(*this, "Usable in Battle", LABEL_X, yb + NOTE_DY, {.color = ITEM_WARNING});
    }
}

int ItemInfo::owned() const { return Stock::at(Main::item_list, item.id); }

void ItemInfo::updateCt(int count) {
    if (countText) countText->setText(std::to_string(count));
}

// The count is read before the use because useFunc lowers it: with 3 owned, a successful use shows
// 2. Items above id 18 start closing the window before the use is tried.
void ItemInfo::useButton() {
    const int c = owned();
    if (item.id > ItemList::LAST_RECHARGING_ITEM) beginClose();
    if (c > 0 && useFunc(item.id, nullptr)) useItem(c - 1);
}

// At most one of slider and team is set, since the constructor takes a single branch.
void ItemInfo::useItem(int count) {
    updateCt(count);
    if (slider) slider->update();
    else if (team) updatePlayerTeam(*team);
}

// The answer goes back to the pressed SelectFollower, which redraws itself on true; a refused use
// leaves the label alone.
bool ItemInfo::use_item_func(Follower& follower) {
    const int c = owned();
    if (c <= 0) return false;
    if (!useFunc(item.id, &follower)) return false;
    updateCt(c - 1);
    return true;
}

}  // namespace ui
