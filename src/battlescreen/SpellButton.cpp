/*
 * Builds one hotbar slot and turns presses on it into casts, item uses or information windows. The
 * constructor lays down the children and ends in checkEnabled, which the row calls again on its
 * updates to refresh the count, the veil and the dimming. A press reaches click, which creates a
 * drag icon and hands it a function that casts on a target. Entries that need no target, and
 * presses outside battle, also get a callback to mouse_up or mouse_up_item. Those two test the
 * state again, since it may have changed after the press.
 */
#include "battlescreen/SpellButton.h"

#include "battle/Battle.h"
#include "battlescreen/BattleHooks.h"
#include "battlescreen/BattleRenderer.h"
#include "battlescreen/CastRefusal.h"
#include "battlescreen/DragIcon.h"
#include "battlescreen/DragIconNoBattle.h"
#include "battlescreen/ManaSlider.h"
#include "battlescreen/SpellButtons.h"
#include "kit/MouseEvent.h"
#include "model/Deity.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "skill/Spell.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"

namespace _SpellButtons {

bool SpellButton::shownTip = false;

namespace {
constexpr double DISABLED_DIM = 0.75;
constexpr int LABEL_W = 29, SPELL_BUTTON_LABEL_Y = 19;
constexpr double SPELL_ALPHA = 0.75, ITEM_ALPHA = 1.0;
const char* const MANA_TIP =
    "Note: You do not have enough mana to cast this spell, but you can cast it if you can drag the mana slider to "
    "the left.";
}

SpellButton::SpellButton(SpellButtons* buttons, int32_t entry) : buttons(buttons), spell(entry) {
    const bool item = entry < 0;
    // An entry past the end of the spell list still makes a slot, but one with the plain
    // background and no icon. The press listener sits on the icon, so such a slot does not react.
    const bool known = !item && entry < static_cast<int32_t>(skill::Spell::list.size());
    bg = Main::createCoreSprite(item || !known ? Main::SKILL_BG + 15 : Main::getBGForType(skill::Spell::list[entry].type));
    addChild(bg);
    disabled = Main::createCoreSprite(Main::SKILL_BG + 15);
    disabled->visible = false;
    addChild(disabled);
    std::shared_ptr<kit::Sprite> icon;
    if (item) {
        icon = addIcon(*this, entry);
    } else if (known) {
        const auto& levels = buttons->deity->spell_lvls;
        icon = skill::Spell::addIcon(*this, entry, entry < int32_t(levels.size()) ? levels[entry] : 0, false);
    }
    time = SpellButtons::waitVeil();
    // The veil goes in last: showCount finds the label as the second child from the end.
    addChild(time);
    if (icon) icon->addEventListener(kit::MouseEvent::MOUSE_DOWN, this, &SpellButton::click);
    checkEnabled();
}

int SpellButton::itemCount() const { return CastRefusal::held(spell); }

std::shared_ptr<kit::Sprite> SpellButton::addIcon(kit::DisplayObjectContainer& parent, int32_t entry, double x,
                                                  double y) {
    // The complement gives back the item's id: entry -1 is item 0, entry -3 is item 2.
    auto icon = Main::createCoreSprite(Main::ITEM_ST + ~entry);
    icon->x = x;
    icon->y = y;
    parent.addChild(icon);
    ct = itemCount();
    auto label = std::make_shared<ui::Text>(0xFFFFFF, 10, LABEL_W, 2, std::to_string(ct));
    label->x = x;
    label->y = y + SPELL_BUTTON_LABEL_Y;
    label->mouseEnabled = false;
    parent.addChild(label);
    return icon;
}

bool SpellButton::computeEnabled() const {
    if (!buttons->battle) return true;
    if (!isItem()) return SpellButtons::isEnabled(spell, *buttons->battle);
    return itemCount() > 0 && buttons->battle->battle->result == Battle::IN_PROGRESS &&
           !buttons->battle->battle->isMultiplayer();
}

void SpellButton::showCount() {
    if (isItem() && itemCount() != ct && numChildren() >= 2) {
        ct = itemCount();
        if (auto* label = dynamic_cast<ui::Text*>(getChildAt(numChildren() - 2))) label->setText(std::to_string(ct));
    }
}

void SpellButton::checkEnabled() {
    showCount();
    const bool now = computeEnabled();
    const Deity& deity = *buttons->deity;
    // The veil covers only slots that are otherwise usable, and narrows as the wait runs down:
    // with 30 left of 120 its scale is 0.25. A maximum of 0 gives full width instead of a division
    // by zero.
    if (now && deity.recharge > 0) {
        time->visible = true;
        time->scaleX = deity.max_recharge > 0 ? static_cast<double>(deity.recharge) / deity.max_recharge : 1;
    } else {
        time->visible = false;
    }
    // The dimming is redone only when the state flips, not on every update.
    if (now == enabled) return;
    enabled = now;
    bg->visible = now;
    disabled->visible = !now;
    SpellButtons::darken(*this, now ? 1 : DISABLED_DIM);
}

void SpellButton::click(kit::MouseEvent& e) {
    if (!Main::menus.empty() || !Main::instance) return;
    // A rebuild of the row can drop this slot while the drag goes on, so the callbacks hold it
    // weakly and do nothing once it is gone.
    std::weak_ptr<SpellButton> self = sharedAs<SpellButton>();
    BattleRenderer* battle = buttons->battle;
    std::function<void(kit::MouseEvent&)> instant;
    if (isItem()) {
        const int32_t id = ~spell;
        const bool noTarget = id < static_cast<int32_t>(Item::list.size()) && Item::list[id].target == 0;
        if (noTarget || !battle)
            instant = [self](kit::MouseEvent& ev) { if (auto s = self.lock()) s->mouse_up_item(ev); };
    } else {
        const Deity& p = *Main::player;
        const auto& s = skill::Spell::list.at(spell);
        // The note appears when the deity's mana falls short but the followers' share would cover
        // the gap: for a cost of 10, with 6 and 5, 6 < 10 <= 11. It uses up this press, and
        // shownTip, shared by the slots, keeps later presses from repeating it.
        if (battle && !shownTip && p.mp_deity < s.mana && s.mana <= p.mp_deity + p.mp_follower) {
            Main::openMenuLater(Main::messageBox(MANA_TIP));
            shownTip = true;
            if (battle->slider) battle->slider->blink();  // seen blinking once the note is closed
            return;
        }
        if (s.target == skill::Spell::INSTANT || !battle)
            instant = [self](kit::MouseEvent& ev) { if (auto sl = self.lock()) sl->mouse_up(ev); };
    }
    const double alpha = isItem() ? ITEM_ALPHA : SPELL_ALPHA;
    if (battle) {
        DragIcon::CastFunc cast = &SpellButtons::doCast;
        if (isItem())
            cast = [](int32_t entry, FollowerRenderer* target) { return BattleHooks::get().useItemOn(entry, target); };
        auto icon = std::make_shared<DragIcon>(battle, spell, std::move(cast), alpha, std::move(instant));
        Main::instance->addChild(icon);
        icon->init(e);
    } else {
        auto icon = std::make_shared<DragIconNoBattle>(spell, buttons, alpha, std::move(instant));
        Main::instance->addChild(icon);
        icon->init(e);
    }
    Main::playSFX("click");
}

void SpellButton::mouse_up(kit::MouseEvent&) {
    if (!Main::menus.empty()) return;
    if (!buttons->battle) {
        // Outside battle a spell's button tells about the spell, where it may be learnt or cast.
        if (spell >= 0 && spell < static_cast<int32_t>(skill::Spell::list.size()))
            BattleHooks::get().openSpell(buttons->deity, skill::Spell::list[spell]);
        return;
    }
    BattleRenderer& screen = *buttons->battle;
    // isEnabled leaves out the casting wait, so the wait is tested here as well.
    if (SpellButtons::isEnabled(spell, screen) && buttons->deity->recharge < 1)
        SpellButtons::doCast(spell, nullptr);
    else
        screen.notify(CastRefusal::unusable(spell, *screen.battle, *buttons->deity, false));
}

void SpellButton::mouse_up_item(kit::MouseEvent&) {
    if (!Main::menus.empty()) return;
    if (BattleRenderer* screen = buttons->battle) {
        const std::string why = CastRefusal::unusable(spell, *screen->battle, *buttons->deity, false);
        if (!why.empty()) {
            screen->notify(why);
            return;
        }
    } else if (itemCount() == 0) {
        return;
    }
    const int32_t id = ~spell;
    // openItem indexes the item list without a check of its own, so the id must be in range here.
    if (id < 0 || id >= static_cast<int32_t>(Item::list.size())) return;
    BattleHooks::get().openItem(id, buttons->battle != nullptr);
}

} // namespace _SpellButtons
