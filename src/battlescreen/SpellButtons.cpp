/*
 * Lays out the current hotbar as a row of slots, fills the rest with dimmed cells and adds the tab
 * that switches hotbars. Slots come first among the children, so update and showCounts can reach
 * them by index. Any change to the hotbar's contents or choice goes through updateHotbar, which
 * rebuilds all children. update drives the blink and the deity's casting wait, while doCast starts
 * that wait after a successful cast.
 */
#include "battlescreen/SpellButtons.h"

#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "battlescreen/FollowerRenderer.h"
#include "battlescreen/SpellButton.h"
#include "kit/Event.h"
#include "kit/MouseEvent.h"
#include "model/Deity.h"
#include "shell/Main.h"
#include "skill/Spell.h"
#include "ui/Frame.h"
#include "ui/Text.h"

std::weak_ptr<SpellButtons> SpellButtons::instance;

namespace {
constexpr double HOTBAR_ROW_X = 40, HOTBAR_ROW_Y = 188;
constexpr double PLACEHOLDER_DIM = 0.75;
constexpr double BLINK_DIM = 0.5;
constexpr int TAB_W = 18;
constexpr double TAB_FIRST_X = 258;
constexpr uint32_t TAB_COL = 0xFFE981;
constexpr char TAB_TO_SECOND = '\x84', TAB_TO_FIRST = '\x83';
}

SpellButtons::SpellButtons(std::shared_ptr<Deity> deity, BattleRenderer* battle)
    : deity(std::move(deity)), battle(battle) {
    // The slots read deity and battle through the row as they are built, so both must be set
    // before this call.
    updateHotbar();
    x = HOTBAR_ROW_X;
    y = HOTBAR_ROW_Y;
    addEventListener(kit::Event::ADDED_TO_STAGE, this, &SpellButtons::init);
    addEventListener(kit::Event::REMOVED_FROM_STAGE, this, &SpellButtons::destroy);
}

void SpellButtons::init(kit::Event&) {
    instance = sharedAs<SpellButtons>();
    // The hook holds the row weakly, so the deity does not keep a removed row alive.
    deity->onHotbarChanged = [bar = instance] {
        if (auto shown = bar.lock()) shown->updateHotbar();
    };
}

void SpellButtons::destroy(kit::Event&) {
    if (instance.lock().get() == this) instance.reset();
    // A newer row of the same deity keeps the hook it has set.
    auto shown = instance.lock();
    if (!shown || shown->deity != deity) deity->onHotbarChanged = nullptr;
}

// The second hotbar starts 20 to the right to clear its tab, which is 18 wide and stands at 0. The
// first starts at 0, its eight slots of 32 end at 256, and its tab follows at 258.
int SpellButtons::getOffset() const { return deity->isFirstHotbar() ? 0 : SECOND_OFFSET; }

void SpellButtons::updateHotbar() {
    Main::removeAllChildren(*this);
    const bool first = deity->isFirstHotbar();
    double at = getOffset();
    const auto& hotbar = deity->hotbar();
    for (int32_t entry : hotbar) {
        auto slot = std::make_shared<_SpellButtons::SpellButton>(this, entry);
        slot->x = at;
        addChild(slot);
        at += SLOT;
    }
    nSpells = static_cast<int>(hotbar.size());
    for (int i = nSpells; i < SLOTS; ++i) {
        auto cell = Main::createCoreSprite(Main::SKILL_BG + 15);
        cell->x = at;
        darken(*cell, PLACEHOLDER_DIM);
        addChild(cell);
        at += SLOT;
    }
    auto tab = std::make_shared<kit::Sprite>();
    ui::Frame::drawFrame(tab->graphics(), 0, 0, TAB_W, SLOT, true);
    auto label = std::make_shared<ui::Text>(TAB_COL, 10, 0, 0, std::string(1, first ? TAB_TO_SECOND : TAB_TO_FIRST));
    label->x = 4;
    label->y = 11;
    tab->addChild(label);
    tab->x = first ? TAB_FIRST_X : 0;
    tab->addEventListener(kit::MouseEvent::MOUSE_UP, this, &SpellButtons::switchHotbar);
    addChild(tab);
}

void SpellButtons::update() {
    // ct is the number of updates the blink still lasts. From 48 the row dims at 36, is restored
    // at 24, dims at 12 and is restored at 0, so it ends at full colour.
    if (ct > 0) {
        --ct;
        if (ct % BLINK_PERIOD == 0) darken(*this, 1);
        if (ct % BLINK_PERIOD == BLINK_PERIOD / 2) darken(*this, BLINK_DIM);
    }
    // The wait is counted down before the slots are refreshed, so their veils show the new value.
    if (deity->recharge > 0) --deity->recharge;
    // The hotbar may have changed length since the last rebuild; the smaller count keeps the loop
    // to slots that have both a child and an entry.
    const int n = std::min(nSpells, static_cast<int>(deity->hotbar().size()));
    for (int i = 0; i < n && i < numChildren(); ++i)
        if (auto* slot = dynamic_cast<_SpellButtons::SpellButton*>(getChildAt(i))) slot->checkEnabled();
}

void SpellButtons::showCounts() {
    const int n = std::min(nSpells, static_cast<int>(deity->hotbar().size()));
    for (int i = 0; i < n && i < numChildren(); ++i)
        if (auto* slot = dynamic_cast<_SpellButtons::SpellButton*>(getChildAt(i))) slot->showCount();
}

void SpellButtons::setSpell(int pos, int32_t entry) {
    auto& h = deity->hotbar();
    auto it = std::find(h.begin(), h.end(), entry);
    // An entry already on the hotbar is moved, not doubled: A B C D with A set at 2 becomes B C A
    // D. A new entry replaces the one at pos, and a pos past the end appends, so no gaps arise.
    // pos must not be negative.
    if (it != h.end()) {
        h.erase(it);
        if (pos >= static_cast<int>(h.size()))
            h.push_back(entry);
        else
            h.insert(h.begin() + pos, entry);
    } else if (pos < static_cast<int>(h.size())) {
        h[pos] = entry;
    } else {
        h.push_back(entry);
    }
    updateHotbar();
}

void SpellButtons::switchHotbar(kit::MouseEvent&) {
    if (!Main::menus.empty()) return;
    auto keep = sharedAs<SpellButtons>();  // the tab goes with the rebuild
    deity->setHotbar(!deity->isFirstHotbar());
    if (auto bar = instance.lock()) bar->updateHotbar();
}

std::shared_ptr<kit::Sprite> SpellButtons::waitVeil() {
    constexpr double SIZE = 26, AT = 3;  // inside the icon's frame
    auto veil = std::make_shared<kit::Sprite>();
    veil->graphics().beginFill(0x000000, 0.5);
    veil->graphics().drawRect(0.5, 0.5, SIZE, SIZE);
    veil->graphics().endFill();
    veil->x = veil->y = AT;
    veil->visible = false;
    veil->mouseEnabled = false;
    veil->mouseChildren = false;
    return veil;
}

bool SpellButtons::isEnabled(int32_t entry, const BattleRenderer& battle) {
    if (entry < 0 || entry >= static_cast<int32_t>(skill::Spell::list.size()) || !Main::player) return false;
    const Battle& b = *battle.battle;
    if (Main::player->mp_deity < skill::Spell::list[entry].mana || b.result != Battle::IN_PROGRESS) return false;
    // Spell 0 is also refused while the enemy has a level above 0 in that same spell; a missing or
    // empty level list does not block it.
    const auto& levels = b.enemy->spell_lvls;
    return entry != 0 || levels.empty() || levels[0] <= 0;
}

bool SpellButtons::doCast(int32_t entry, FollowerRenderer* target) {
    if (!Main::isBattle() || entry < 0 || entry >= static_cast<int32_t>(skill::Spell::list.size())) return false;
    BattleRenderer& screen = Main::getBattle();
    const skill::Spell& spell = skill::Spell::list[entry];
    Deity& deity = *Main::player;
    // Cost and wait are applied only after castSpell accepts, so a refused cast changes neither.
    if (!screen.battle->castSpell(deity, spell, target ? target->follower.get() : nullptr)) return false;
    screen.showSpellAnim(spell, deity, target);
    deity.mp_deity -= spell.mana;
    // The wait is counted in updates: at a frame rate of 24, a spell recharge of 5 gives 120.
    // Setting the maximum to the same value makes the veil start at full width.
    deity.recharge = deity.max_recharge = BattleRenderer::FRAME_RATE * spell.recharge;
    return true;
}
