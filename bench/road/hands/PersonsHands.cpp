#include "PersonsHands.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "AppleWorth.h"
#include "BattleItems.h"
#include "DimmedSpells.h"
#include "InventoryItems.h"
#include "NewGameScreens.h"
#include "RoarHands.h"
#include "StoryBattle.h"
#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "battlescreen/FollowerRenderer.h"
#include "battlescreen/ModeButton.h"
#include "battlescreen/ModeSelector.h"
#include "battlescreen/SpellButton.h"
#include "battlescreen/SpellButtons.h"
#include "frame/FrameHarness.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "skill/Spell.h"
#include "ui/items/ItemInfo.h"
#include "ui/items/ItemList.h"
#include "ui/items/Stock.h"

namespace {

constexpr int32_t CONVERT = 0;
constexpr int32_t APPLE = ~inventory_items::APPLE;  // the Apples' entry on the hotbar
constexpr double HURT = 0.5;                       // below this share of its hit points the front gets an Apple
constexpr double DICE_SCALE = 0x1.0p-53;           // 53 random bits to a number in [0, 1)
constexpr long READ_WINDOW = 8;                    // frames the person reads an item's window before pressing "Use"
constexpr long WINDOW_LIMIT = 24 * 10;             // frames after which a window that never came is given up
constexpr double USE_PRESS = 8;                    // where on the "Use" button the press lands
constexpr double MODE_ICON = 32;                   // the side of a mode's icon on the mode button

bool onHotbar(const Deity& deity, int32_t entry) {
    const auto& bar = deity.hotbar();
    return std::find(bar.begin(), bar.end(), entry) != bar.end();
}

bool lit(int32_t spell) { return SpellButtons::isEnabled(spell, Main::getBattle()); }

// Whether every spell of the deity's hotbar shows dimmed.
bool noSpellLit(const Deity& deity) {
    const auto& bar = deity.hotbar();
    return std::none_of(bar.begin(), bar.end(), [](int32_t entry) { return entry > CONVERT && lit(entry); });
}

// Each spell's mana, by its entry on the hotbar.
std::vector<int> spellCosts() {
    std::vector<int> costs;
    for (const auto& spell : skill::Spell::list) costs.push_back(spell.mana);
    return costs;
}

// The follower in front when it is below HURT of its hit points and an Apple would show on
// its bar, else none.
const Follower* hurtFront(const Battle& battle) {
    if (battle.team1.empty()) return nullptr;
    const Follower* front = battle.team1.front().get();
    return front->hp() > 0 && front->hp() < HURT * front->max_hp() && apple_worth::worthADrop(*front) ? front : nullptr;
}

// The hotbar's slot of that entry on the battle screen, or null.
_SpellButtons::SpellButton* slotOf(int32_t entry) {
    auto& row = *Main::getBattle().spells;
    for (int i = 0; i < row.numChildren(); ++i)
        if (auto* slot = dynamic_cast<_SpellButtons::SpellButton*>(row.getChildAt(i)); slot && slot->spell == entry) return slot;
    return nullptr;
}

// The battle screen's mode button, or null.
ModeButton* modeButton() {
    auto& panel = *Main::getBattle().ui;
    for (int i = 0; i < panel.numChildren(); ++i)
        if (auto* b = dynamic_cast<ModeButton*>(panel.getChildAt(i))) return b;
    return nullptr;
}

// The button's "run" entry, or null where running is not offered.
_ModeButton::ModeSelector* runEntry(ModeButton& button) {
    for (const auto& entry : button.modes)
        if (entry->id == Deity::RUN) return entry.get();
    return nullptr;
}

// The figure that stands under the point of the stage now, or null.
FollowerRenderer* figureUnder(kit::Point at) {
    BattleRenderer& screen = Main::getBattle();
    for (auto* side : {screen.team1.get(), screen.team2.get()})
        for (int i = 0; i < side->numChildren(); ++i)
            if (auto* r = dynamic_cast<FollowerRenderer*>(side->getChildAt(i)); r && FollowerRenderer::containsPoint(*r, at.x, at.y))
                return r;
    return nullptr;
}

// The follower whose figure stands under the point of the stage now, or null.
FollowerPtr under(kit::Point at) {
    FollowerRenderer* figure = figureUnder(at);
    return figure ? figure->follower : nullptr;
}

} // namespace

PersonsHands::PersonsHands(FrameHarness& harness, size_t wanted, uint64_t seed, bool bag)
    : harness_(harness), wanted_(wanted), bag_(bag), dice_(seed) {}

long PersonsHands::frames(double seconds) {
    return static_cast<long>(seconds * FrameHarness::GAME_FPS * BattleRenderer::FRAME_RATE / BattleRenderer::DEFAULT_FR + 0.5);
}

long PersonsHands::wait(double seconds) {
    const double late = static_cast<double>(dice_() >> 11) * DICE_SCALE;
    return frames(seconds + SLOWER * late);
}

void PersonsHands::begin() {
    battle_.see(Main::getBattle().battle);
    frame_ = 0;
    look_ = wait(FIRST_LOOK);
    action_.reset();
    nowhere_ = {};
    scared_ = {};
    running_ = Running::NO;
}

bool PersonsHands::act(Battle& battle) {
    // A battle met anew, which may stand where an ended one stood; a battle not on show
    // is never the one seen, and nothing is done in it.
    if (!battle_.is(&battle)) begin();
    if (useFromWindow()) return true;
    if (running_ == Running::PRESSED) {
        chooseRun();
        return true;
    }
    // The person's clock runs with the battle screen's: from its first frame (not while the
    // transition before it plays), and not while a window stands over the battle, which
    // stands still while the person reads.
    if (battle.result != Battle::IN_PROGRESS || !Main::menus.empty() || Main::getBattle().frame < 0) return false;
    ++frame_;
    if (runIfGoingNowhere(battle)) return true;
    if (action_) {
        if (frame_ < action_->frame) return false;
        land(*action_);
        action_.reset();
        look_ = frame_ + wait(BETWEEN_ACTIONS);
        return using_ >= 0;
    }
    if (frame_ < look_) return false;
    if (bag_ && scared_.look(battle.team2) && roar_hands::steer(harness_, battle)) {
        look_ = frame_ + wait(BETWEEN_ACTIONS);
        return false;
    }
    action_ = choose(battle);
    if (action_) action_->frame = frame_ + frames(REACTION + DRAG);
    else look_ = frame_ + wait(IDLE_LOOK);
    return false;
}

bool PersonsHands::runIfGoingNowhere(const Battle& battle) {
    if (running_ != Running::NO) return true;
    if (!mayRun_) return false;
    auto bars = [](const FollowerList& side) {
        std::vector<double> shown;
        for (const auto& f : side) shown.push_back(f->max_hp() > 0 ? f->hp() / f->max_hp() : 0);
        return shown;
    };
    nowhere_.look(static_cast<double>(frame_) / static_cast<double>(frames(1)), bars(battle.team2), bars(battle.team1));
    if (!nowhere_.run()) return false;
    auto* button = modeButton();
    if (!button || !runEntry(*button)) {
        mayRun_ = false;  // not offered here
        return false;
    }
    const kit::Point at = button->localToGlobal({MODE_ICON / 2, MODE_ICON / 2});
    harness_.headless->mouseDown(at.x, at.y);
    running_ = Running::PRESSED;
    action_.reset();
    return true;
}

void PersonsHands::chooseRun() {
    running_ = Running::CHOSEN;
    auto* button = modeButton();
    auto* entry = button ? runEntry(*button) : nullptr;
    if (!entry) return;
    const kit::Point at = entry->localToGlobal({MODE_ICON / 2, MODE_ICON / 2});
    harness_.headless->mouseMove(at.x, at.y);
    harness_.headless->mouseUp(at.x, at.y);
    ++ran_;
}

std::optional<PersonsHands::Action> PersonsHands::choose(Battle& battle) const {
    const Deity& deity = *Main::player;
    if (deity.recharge > 0) return std::nullopt;  // the hotbar's veil: the deity's wait is not over
    if (const Follower* front = hurtFront(battle); front && onHotbar(deity, APPLE) && Main::item_list.at(inventory_items::APPLE) > 0)
        if (auto drop = onto(APPLE, front)) return drop;
    if (bag_)
        if (auto saved = rescue(battle)) return saved;
    if (bag_ && battle_items::teamWounded(battle))
        if (auto food = fromBag({inventory_items::MEAT, inventory_items::PIZZA})) return food;
    if (wanted_ > 0 && onHotbar(deity, CONVERT) && lit(CONVERT))
        if (auto drop = onto(CONVERT, story_battle::convertTarget(battle, wanted_))) return drop;
    if (auto cast = spell(battle)) return cast;
    if (!bag_) return std::nullopt;
    if (noSpellLit(deity) || dimmed_spells::anyDimmed(deity.hotbar(), spellCosts(), deity.mp_deity))
        if (auto charge = fromBag({inventory_items::HEAVY_CHARGE, inventory_items::MANA_CHARGE})) return charge;
    return feedCaster(battle);
}

std::optional<PersonsHands::Action> PersonsHands::feedCaster(const Battle& battle) {
    auto drop = onto(0, battle_items::outOfMana(battle));
    if (drop) drop->item = inventory_items::GRAPE, drop->dragged = true;
    return drop;
}

std::optional<PersonsHands::Action> PersonsHands::fromBag(std::initializer_list<int> items) {
    for (int item : items)
        if (ui::Stock::at(Main::item_list, item) > 0) {
            Action bag;
            bag.item = item;
            return bag;
        }
    return std::nullopt;
}

std::optional<PersonsHands::Action> PersonsHands::rescue(const Battle& battle) {
    const battle_items::Rescue chosen = battle_items::rescue(battle);
    auto drop = chosen.item >= 0 ? onto(0, chosen.follower) : std::nullopt;
    if (drop) drop->item = chosen.item, drop->dragged = true;
    return drop;
}

bool PersonsHands::useFromWindow() {
    if (using_ < 0) return false;
    auto* window = Main::menus.empty() ? nullptr : dynamic_cast<ui::ItemInfo*>(Main::menus.back().get());
    ++usingSince_;
    if (!window || window->item.id != using_ || usingSince_ < READ_WINDOW) {
        if (usingSince_ > WINDOW_LIMIT) using_ = -1;  // the window never came: the person gives up
        return using_ >= 0;
    }
    if (auto* use = NewGameScreens::findButton(*window, "Use")) {
        const kit::Point at = use->localToGlobal({USE_PRESS, USE_PRESS});
        harness_.headless->click(at.x, at.y);
    }
    using_ = -1;
    return true;
}

std::optional<PersonsHands::Action> PersonsHands::onto(int32_t entry, const Follower* follower) {
    FollowerRenderer* figure = follower ? story_battle::pictureOf(follower) : nullptr;
    if (!figure) return std::nullopt;
    Action drop{.entry = entry, .at = figure->localToGlobal({0, 0}), .aimed = {}};
    drop.aimed.see(figure->follower);
    return drop;
}

std::optional<PersonsHands::Action> PersonsHands::spell(Battle& battle) {
    Deity& deity = *Main::player;
    std::vector<int32_t> shownLit;
    for (int32_t entry : deity.hotbar())
        if (entry > CONVERT && lit(entry)) shownLit.push_back(entry);
    const story_battle::Choice chosen = story_battle::bestSpellAnew(deity, battle, std::move(shownLit));
    return chosen.spell < 0 ? std::nullopt : aimAt(battle, chosen.spell, chosen.target);
}

std::optional<PersonsHands::Action> PersonsHands::aimAt(Battle& battle, int32_t spell, Follower* target) {
    if (target) return onto(spell, target);
    const int32_t code = skill::Spell::list.at(static_cast<size_t>(spell)).target;
    if (code == skill::Spell::INSTANT) return Action{.entry = spell, .at = {}, .onSlot = true, .aimed = {}};
    // A spell on a whole side: dropped on the side's front figure.
    auto& side = code > skill::Spell::ALLIES ? battle.team2 : battle.team1;
    auto drop = side.empty() ? std::nullopt : onto(spell, side.front().get());
    if (drop) drop->anyOfSide = true;
    return drop;
}

void PersonsHands::land(const Action& action) {
    if (action.item >= 0 && action.dragged) {
        // The item's row of the battle's list dragged onto the point: whoever stands there
        // now takes it, as the list's drop does.
        if (ui::Stock::at(Main::item_list, action.item) <= 0 || Main::player->recharge > 0) return;
        ++drops_;
        if (!action.aimed.is(under(action.at).get())) ++missed_;
        ui::ItemList::useItemBattle(~action.item, figureUnder(action.at));
        return;
    }
    if (action.item >= 0) {
        // The window a click on the item list's row opens, where "Use" is pressed (the list
        // itself, opened from the menu button while the battle stands, is passed over).
        if (ui::Stock::at(Main::item_list, action.item) <= 0 || Main::player->recharge > 0) return;
        Main::openMenuLater(std::make_shared<ui::ItemInfo>(Item::list.at(static_cast<size_t>(action.item)), &ui::ItemList::useItemBattle2));
        using_ = action.item;
        usingSince_ = 0;
        return;
    }
    auto* slot = slotOf(action.entry);
    if (!slot) return;
    const kit::Point from = slot->localToGlobal({SpellButtons::SLOT / 2.0, SpellButtons::SLOT / 2.0});
    const kit::Point to = action.onSlot ? from : action.at;
    ++drops_;
    if (!action.onSlot && !action.anyOfSide && !action.aimed.is(under(to).get())) ++missed_;
    harness_.headless->mouseDown(from.x, from.y);
    harness_.headless->mouseMove(to.x, to.y);
    harness_.headless->mouseUp(to.x, to.y);
}
