#pragma once
// The spell hotbar: the row of slots in the battle screen's panel from which the player
// casts the deity's spells and uses items, with a tab that switches between the deity's
// two hotbars. Pressing a slot starts a drag icon; the row dims what cannot be used,
// veils the slots while the deity's casting wait runs, and can blink. The row on the
// stage is SpellButtons::instance, which the spell menus ask to rebuild; while on the
// stage it holds its deity's onHotbarChanged, so the row follows the deity. battle: the
// battle screen that owns the row, or null for a row shown outside battle.
#include <cstdint>
#include <memory>

#include "draw/Shade.h"
#include "kit/Sprite.h"

namespace kit {
class Event;
class MouseEvent;
}
class BattleRenderer;
class Deity;
class FollowerRenderer;

class SpellButtons : public kit::Sprite, public Shade {
public:
    static constexpr int SLOTS = 8;
    static constexpr int SLOT = 32;
    static constexpr int SECOND_OFFSET = 20;
    static constexpr int BLINK_PERIOD = 24;
    static std::weak_ptr<SpellButtons> instance;

    SpellButtons(std::shared_ptr<Deity> deity, BattleRenderer* battle);

    std::shared_ptr<Deity> deity;
    BattleRenderer* battle;
    int nSpells = 0;
    int ct = 0;

    void init(kit::Event& e);
    void destroy(kit::Event& e);
    void setSpell(int pos, int32_t entry);
    void update();
    // The item slots' counts follow what the player holds; the screen asks also while a
    // window stands over it (a found item's popup), when the rest of the row waits.
    void showCounts();
    void updateHotbar();
    int getOffset() const;
    void switchHotbar(kit::MouseEvent& e);

    // darken(object, factor) is Shade's: dims the object to that share of its colours.

    // The hidden shade laid over a hotbar or ring icon while its follower or deity waits;
    // it takes no presses.
    static std::shared_ptr<kit::Sprite> waitVeil();
    static bool isEnabled(int32_t entry, const BattleRenderer& battle);
    // Casts spell entry of the player's deity on the target's follower (none when null)
    // through the battle screen, the current view; pays only when the spell took effect,
    // and says whether it did.
    static bool doCast(int32_t entry, FollowerRenderer* target);
};
