#pragma once
// The drag icon of a hotbar shown outside battle: a short click runs the slot's own
// action; a drag of 16 pixels or more closes the open windows, shows the icon and on
// release files the spell or item into the hotbar slot under the pointer. It targets
// no followers. Its creator adds it to the game controller and calls init with the
// press; it removes itself on release.
#include <cstdint>
#include <functional>
#include <memory>

#include "kit/Geometry.h"
#include "kit/Sprite.h"

namespace kit {
class MouseEvent;
}
class SpellButtons;

class DragIconNoBattle : public kit::Sprite {
public:
    using InstantFunc = std::function<void(kit::MouseEvent&)>;
    DragIconNoBattle(int32_t spell, SpellButtons* spells, double alpha = 0.75, InstantFunc instantFunc = {});

    int32_t spell;
    std::shared_ptr<SpellButtons> spells;
    InstantFunc instantFunc;
    double moved = 0;
    kit::Point last;

    void init(kit::MouseEvent& e);
    void end(kit::MouseEvent& e);
    void move(kit::MouseEvent& e);

private:
    void stopListening();
};
