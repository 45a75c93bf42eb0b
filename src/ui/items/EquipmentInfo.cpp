/*
 * Lays out one weapon's details and, with a callback, a row per follower able to wield it. The
 * height is computed before the content exists, so getHeight and setup both draw on
 * wieldCandidates and must stay in step. A release on a row goes through choose, which may start
 * closing the window and then hands the weapon's id and the follower to the callback.
 */
#include "ui/items/EquipmentInfo.h"

#include "draw/FollowerPicture.h"
#include "kit/MouseEvent.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/followers/FollowerInfo.h"
#include "ui/followers/WeaponCompare.h"

namespace ui {

namespace {
constexpr int EQUIP_X = 4, STATS_Y = 39, EQUIP_DIVIDER_Y = 52, EQUIP_TITLE_Y = 56, FIRST_ROW_Y = 69;
constexpr int PORTRAIT_FRAME = 38, EQUIP_NAME_X = 74, EQUIP_NAME_Y = 1, COMPARE_X = 78, COMPARE_DY1 = 14,
              COMPARE_DY2 = 27;
constexpr int SPEED_DX = 90;
constexpr double PORTRAIT_AT = 3.5, WEAPON_X = 38.5;
constexpr int STUN_MARK = -1;  // a negative count adds " (stun)" to a stunning weapon's name

std::vector<std::shared_ptr<Follower>> wieldCandidates(const Equipment& w) {
    std::vector<std::shared_ptr<Follower>> out;
    const int kind = EquipmentInfo::kindOf(w);
    for (const auto* group : {&Main::player_team, &Main::player_reserves})
        for (const auto& f : *group)
            if (f->canEquip(kind, Equipment::at(w.id))) out.push_back(f);
    return out;
}
}  // namespace

// Three candidates make 71 + 40 * 3 = 191 pixels; without a callback the list part is left out and
// the height is 52.
int EquipmentInfo::getHeight(const Equipment& w, bool withCallback) {
    if (!withCallback) return PLAIN_HEIGHT;
    return LIST_HEIGHT + FOLLOWER_ROW * static_cast<int>(wieldCandidates(w).size());
}

// The base class is built first, so it reads w and equip before the members below move them away.
EquipmentInfo::EquipmentInfo(std::shared_ptr<Equipment> w, OnEquip equip, EquipmentInfoOptions o)
    : ScrollList(WIDTH, getHeight(*w, static_cast<bool>(equip)), {.closeButton = true}),
      weapon(std::move(w)),
      onEquip(std::move(equip)),
      options(std::move(o)) {
    setup();
}

// Old rows are dropped from both the content sprite and the row vector; otherwise setup would add
// a second set on top of them.
void EquipmentInfo::activate() {
    Main::removeAllChildren(*inner);
    rows.clear();
    setup();
}

void EquipmentInfo::setup() {
    FollowerInfo::addEquipment(*weapon, *inner, EQUIP_X, EQUIP_X, {.count = STUN_MARK});
    Label::add(*inner, WeaponCompare::statsLine(*weapon), EQUIP_X, STATS_Y, {.width = WIDTH - 2 * EQUIP_X, .align = TextAlign::Centre});
    if (!onEquip) return;
    Frame::drawWhiteDivider(inner->graphics(), EQUIP_X, EQUIP_DIVIDER_Y, WIDTH - 2 * EQUIP_X);
    Label::add(*inner, options.title, EQUIP_X, EQUIP_TITLE_Y);
    double y = FIRST_ROW_Y;
    for (const auto& f : wieldCandidates(*weapon)) {
        addFollower(f, y);
        y += FOLLOWER_ROW;
    }
}

void EquipmentInfo::addFollower(const std::shared_ptr<Follower>& f, double y) {
    const int kind = kindOf(*weapon);
    const Equipment::Ptr cur = f->getEquip(kind);
    auto row = std::make_shared<kit::Sprite>();
    row->x = EQUIP_X;
    row->y = y;
    Frame::drawFrame(row->graphics(), 0, 0, PORTRAIT_FRAME, PORTRAIT_FRAME, true);
    FollowerPicture::drawRev(row->graphics(), *f->orig_type, PORTRAIT_AT, PORTRAIT_AT);
    if (cur) WeaponCompare::drawIcon(*row, *cur, WEAPON_X, PORTRAIT_AT);
    Label::add(*row, f->name, EQUIP_NAME_X, EQUIP_NAME_Y, {.color = Main::LINK_COL});
    inner->addChild(row);
    if (cur) WeaponCompare::addComparison(*inner, *cur, *weapon, COMPARE_X, y, COMPARE_DY1, COMPARE_DY2, SPEED_DX);
    // The listener holds the follower weakly, so a row does not keep alive one that has gone; its
    // release then does nothing.
    std::weak_ptr<Follower> weak = f;
    row->addEventListener(kit::MouseEvent::MOUSE_UP, this, [this, weak](kit::Event&) {
        if (auto follower = weak.lock()) choose(follower);
    });
    rows.push_back(row);
}

// The close is begun before the callback runs; with closeOnChoose off the window stays and can be
// used again.
void EquipmentInfo::choose(const std::shared_ptr<Follower>& f) {
    if (isPaused() || isMoving()) return;
    if (options.closeOnChoose) beginClose();
    Main::playSFX("click");
    if (onEquip) onEquip(weapon->id, f);
}

}  // namespace ui
