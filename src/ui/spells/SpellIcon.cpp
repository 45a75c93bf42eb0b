/*
 * Builds one icon of the spell tree and switches it between its learnt and unlearnt looks. The
 * constructor adds the picture and texts, paints the backdrop, then chooses one mouse listener:
 * press for a learnt spell in battle, release otherwise. A release goes straight to the tree's
 * selectSpell, while a press starts a DragIcon that calls back into mouse_up when it turns out to
 * be a click. The tree calls enable after a spell is learnt and disable after a reset.
 */
#include "ui/spells/SpellIcon.h"

#include <optional>

#include "battlescreen/BattleRenderer.h"
#include "battlescreen/DragIcon.h"
#include "battlescreen/SpellButtons.h"
#include "kit/MouseEvent.h"
#include "model/Deity.h"
#include "shell/Main.h"
#include "skill/Spell.h"
#include "ui/Text.h"
#include "ui/TextLines.h"
#include "ui/spells/SpellSelect.h"

namespace ui::_SpellSelect {

namespace {
constexpr double SPELL_ICON_CELL_OFFSET = 0.5;
constexpr int SPELL_ICON_NO_TYPE = -1;
}  // namespace

SpellIcon::SpellIcon(SpellSelect* owner, const skill::Spell& s, bool on, double px, double py)
    : spell(s), select(owner), enabled(on) {
    int level = playerLevel();
    // enable and disable find the cost text second from last and the level text last among the
    // children, so nothing may be added to the icon after these.
    skill::Spell::addIcon(*this, spell.id, level > 0 ? std::optional<int32_t>(level) : std::nullopt, true);
    paint();
    x = px;
    y = py;
    listen(enabled && Main::isBattle() ? Listening::Press : Listening::Release);
}

int SpellIcon::playerLevel() const { return Main::player ? SpellSelect::levelOf(*Main::player, spell.id) : 0; }

// Reads enabled, so callers set that first. Clearing wipes the hit area too, which is why it is
// drawn again each time.
void SpellIcon::paint() {
    graphics().clear();
    TextLines::iconHitArea(graphics());
    Main::drawCore(graphics(), {SPELL_ICON_CELL_OFFSET, SPELL_ICON_CELL_OFFSET,
                                static_cast<double>(Main::getBGForType(enabled ? spell.type : SPELL_ICON_NO_TYPE))});
    SpellButtons::darken(*this, enabled ? 1.0 : DIM);
}

// Both listeners are removed before one is added, so repeated calls never leave two handlers that
// would answer one click twice.
void SpellIcon::listen(Listening how) {
    removeEventListener(kit::MouseEvent::MOUSE_DOWN, this, &SpellIcon::mouse_down);
    removeEventListener(kit::MouseEvent::MOUSE_UP, this, &SpellIcon::mouse_up);
    if (how == Listening::Press)
        addEventListener(kit::MouseEvent::MOUSE_DOWN, this, &SpellIcon::mouse_down);
    else
        addEventListener(kit::MouseEvent::MOUSE_UP, this, &SpellIcon::mouse_up);
    listening = how;
}

void SpellIcon::enable() {
    enabled = true;
    paint();
    int level = playerLevel();
    static_cast<Text*>(getChildAt(numChildren() - 2))->setText(std::to_string(spell.mana));
    static_cast<Text*>(getChildAt(numChildren() - 1))->setText("L" + std::to_string(level));
    // Level 1 means the spell has just been learnt, the moment an icon built with the release
    // listener becomes draggable.
    if (level == 1 && Main::isBattle()) listen(Listening::Press);
}

void SpellIcon::disable() {
    enabled = false;
    paint();
    static_cast<Text*>(getChildAt(numChildren() - 2))->setText(std::to_string(spell.mana));
    static_cast<Text*>(getChildAt(numChildren() - 1))->setText("");
    listen(Listening::Release);
}

void SpellIcon::mouse_up(kit::MouseEvent&) {
    if (select->isPaused()) return;
    Main::playSFX("click");
    select->selectSpell(*this);
}

void SpellIcon::mouse_down(kit::MouseEvent& e) {
    if (!Main::isBattle() || !Main::instance || select->isPaused()) return;
    // The drag icon belongs to Main and can outlive this one, so its callback holds only a weak
    // handle.
    std::weak_ptr<SpellIcon> self = sharedAs<SpellIcon>();
    auto icon = std::make_shared<DragIcon>(&Main::getBattle(), spell.id, &SpellButtons::doCast, 0.75,
                                           [self](kit::MouseEvent& ev) {
                                               if (auto s = self.lock()) s->mouse_up(ev);
                                           });
    Main::instance->addChild(icon);
    icon->init(e);
}

}  // namespace ui::_SpellSelect
