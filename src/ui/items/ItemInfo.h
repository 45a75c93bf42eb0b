#pragma once
// The window in which one item is looked at and used: its row and owned count, then
// what it is used on (the deity's mana for the mana items, the active team for an item
// that acts on the whole team, or the active and reserve followers to pick from) and
// "Close" with, where no follower is picked, "Use". The window uses nothing itself: its
// opener hands it the use function (the item list's useItem outside battle, useItemBattle2
// in battle). It stays open after a use, showing the new count, and uses nothing once
// none is left.
//
// The follower rows are static painters the spell window shares.
#include <cstdint>
#include <functional>
#include <memory>

#include "ui/Window.h"

class Follower;
class Item;
class ManaSlider;

namespace ui {

class Text;

class ItemInfo : public Window {
public:
    using UseFunc = std::function<bool(int32_t, Follower*)>;
    using SelectFunc = std::function<bool(Follower&)>;
    static constexpr int WIDTH = 280, WHOLE_TEAM = 6, NO_OUTSIDE_USE = 2;
    static constexpr int HEIGHT_MANA = 85, HEIGHT_TEAM = 127, HEIGHT_TARGETS = 185, HEIGHT_PLAIN = 68;

    ItemInfo(const Item& item, UseFunc useFunc);

    static int getHeight(const Item& item);
    static bool usableOutsideBattle(const Item& item);
    static bool isManaItem(const Item& item);
    // "Active Followers:" / "Reserve Followers:" with a row of targets; answer the row.
    static std::shared_ptr<kit::Sprite> showPlayerTeam(kit::Sprite& container, double y, int32_t target,
                                                       SelectFunc selectFunc);
    static std::shared_ptr<kit::Sprite> showReserveTeam(kit::Sprite& container, double y, int32_t target,
                                                        SelectFunc selectFunc);
    static void updatePlayerTeam(kit::Sprite& row);

    // After a use through "Use": shows count and refreshes what the use changed.
    virtual void useItem(int count);
    virtual void updateCt(int count);
    // The select function of the follower targets.
    virtual bool use_item_func(Follower& follower);

    const Item& item;
    Text& countLabel() const { return *countText; }
    ManaSlider* manaSlider() const { return slider.get(); }
    kit::Sprite* teamRow() const { return team.get(); }

private:
    void useButton();
    int owned() const;

    UseFunc useFunc;
    std::shared_ptr<Text> countText;
    std::shared_ptr<ManaSlider> slider;
    std::shared_ptr<kit::Sprite> team;  // the active-team row, when shown
};

}  // namespace ui
