#pragma once
// One slot of the spell hotbar: a spell (entry 0 or more) or an item (the bitwise
// complement of its id) on its damage-type background, with the recharge veil. A press
// starts a drag icon; children, in order: bg, disabled, the icon, its label, time.
#include <cstdint>
#include <memory>

#include "kit/Sprite.h"

namespace kit {
class DisplayObjectContainer;
class MouseEvent;
}
class SpellButtons;

namespace _SpellButtons {

class SpellButton : public kit::Sprite {
public:
    static bool shownTip;
    // buttons: the row, which owns the slot.
    SpellButton(SpellButtons* buttons, int32_t entry);

    SpellButtons* buttons;
    int32_t spell;
    bool enabled = true;
    std::shared_ptr<kit::Sprite> bg, disabled, time;
    int ct = 0;

    std::shared_ptr<kit::Sprite> addIcon(kit::DisplayObjectContainer& parent, int32_t entry, double x = 0,
                                         double y = 0);
    void mouse_up(kit::MouseEvent& e);
    void mouse_up_item(kit::MouseEvent& e);
    void click(kit::MouseEvent& e);
    void checkEnabled();
    // An item's label follows the count held.
    void showCount();

private:
    bool isItem() const { return spell < 0; }
    int itemCount() const;
    bool computeEnabled() const;
};

} // namespace _SpellButtons
