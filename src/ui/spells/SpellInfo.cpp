/*
 * Lays out the window for one spell from top to bottom and carries out what the player picks
 * there. The constructor moves a running y down past each optional section, and getHeight must
 * allow for the same sections beforehand. Outside battle, clicks on followers or the Cast button
 * end in use_spell, which applies the effect first and takes the mana afterwards. In battle the
 * spell's heading starts a drag instead, and the cast goes through SpellButtons::doCast. Learning
 * is left to the action handed in by the caller.
 */
#include "ui/spells/SpellInfo.h"

#include <optional>

#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "battlescreen/DragIcon.h"
#include "battlescreen/ManaSlider.h"
#include "battlescreen/SpellButtons.h"
#include "kit/Graphics.h"
#include "kit/MouseEvent.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "skill/Spell.h"
#include "skill/SpellFunc.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "ui/TextLines.h"
#include "ui/items/ItemInfo.h"
#include "ui/spells/SpellSelect.h"

namespace ui {

namespace {
constexpr uint32_t WARNING = 0xFF6666;
constexpr double ICON_AT = 4, BG_AT = 4.5, DRAG_ALPHA = 0.75;
constexpr int SPELL_INFO_NAME_X = 40, DESC1_Y = 15, DESC2_Y = 26, LEVEL_Y = 38, LEVEL_UP_X = 94, SPELL_INFO_LINE = 13;
constexpr size_t SPELL_INFO_DESC_COLUMNS = 24;
constexpr int KNOWN_SHIFT = 13, SLIDER_X = 104, SLIDER_W = 162, MANA_Y = 36, SLIDER_Y = 38, ROWS_SHIFT = 16;
constexpr int TEAM_ROW_Y = 36, RESERVE_ROW_Y = 94, SELECT_Y = 160, CAST_Y = 98, TEAM_AFTER = 58, TARGET_AFTER = 116;
constexpr int USABLE_Y = 46, BUTTON_Y = 40, SPELL_INFO_CLOSE_X = 194, LEARN_X = 8;
constexpr double HIT_OFFSET = -11, HIT_W = 192, HIT_H = 32, HIT_ALPHA = 0.01;

int deityLevel(int spell) { return Main::player ? SpellSelect::levelOf(*Main::player, spell) : 0; }
bool castsOutside(int id) {
    return id == SpellInfo::RECHARGE || id == SpellInfo::HEAL || id == SpellInfo::BLESSING || id == SpellInfo::REVIVE;
}
}  // namespace

// Runs before the window exists, as its result goes to the base constructor. Each height is
// UNKNOWN_HEIGHT plus the shifts of y: 70 + KNOWN_SHIFT 13 = 83, with ROWS_SHIFT 16 and
// TARGET_AFTER 116 it is 215, and with TEAM_AFTER 58 in place of 116 it is 157. Change a shift and
// its height together.
int SpellInfo::getHeight(const skill::Spell& spell) {
    if (deityLevel(spell.id) == 0) return UNKNOWN_HEIGHT;
    if (Main::isBattle()) return KNOWN_HEIGHT;
    if (spell.id == RECHARGE || spell.id == HEAL || spell.id == REVIVE) return TARGET_HEIGHT;
    if (spell.id == BLESSING) return TEAM_HEIGHT;
    return KNOWN_HEIGHT;
}

SpellInfo::SpellInfo(const skill::Spell& s, Learn learnAction, const skill::Spell* required)
    : Window(WIDTH, getHeight(s), {.align = WindowAlign::Centre, .frame = FrameStyle::Textured}),
      spell(s),
      learn(std::move(learnAction)) {
    int lvl = deityLevel(spell.id);
    bool known = lvl > 0, inBattle = Main::isBattle();
    Main::drawCore(graphics(), {BG_AT, BG_AT, static_cast<double>(Main::getBGForType(spell.type))});
    auto icon = std::make_shared<kit::Sprite>();
    skill::Spell::addIcon(*icon, spell.id, std::nullopt, false, ICON_AT, ICON_AT);
    TextLines::add(*icon, SPELL_INFO_NAME_X, PAD, spell.name,
                   {.colour = inBattle && known ? Main::LINK_COL : 0xFFFFFF});
    addChild(icon);
    // The listener sits on the icon sprite, which holds both picture and name, so either can be
    // dragged.
    if (inBattle && known) icon->addEventListener(kit::MouseEvent::MOUSE_DOWN, this, &SpellInfo::dragSpell);
    auto [first, second] = TextLines::twoLines(spell.desc, SPELL_INFO_DESC_COLUMNS);
    TextLines::add(*this, SPELL_INFO_NAME_X, DESC1_Y, first);
    if (!second.empty()) TextLines::add(*this, SPELL_INFO_NAME_X, DESC2_Y, second);
    int y = PAD;
    if (known) {
        TextLines::add(*this, PAD, LEVEL_Y, "LVL: " + std::to_string(lvl) + "/" + std::to_string(spell.max_level));
        if (learn) {
            auto up = TextLines::add(*this, LEVEL_UP_X, LEVEL_Y, "[Click to Lvl Up]", {.colour = Main::LINK_COL});
            // The hit area is drawn in the text's own scaled coordinates, so dividing by the scale
            // keeps it 192 by 32 in the window. At scale 2 it is drawn 96 by 16. A scale of zero
            // counts as 1 to avoid dividing by it.
            double scale = up->scaleX != 0 ? up->scaleX : 1;
            up->graphics().beginFill(0x000000, HIT_ALPHA);
            up->graphics().drawRect(HIT_OFFSET / scale, HIT_OFFSET / scale, HIT_W / scale, HIT_H / scale);
            up->graphics().endFill();
            up->addEventListener(kit::MouseEvent::MOUSE_UP, [this](kit::Event&) {
                if (!isPaused()) runLearn();
            });
        }
        y += KNOWN_SHIFT;
        // The section moves y on, which pushes the Close button and the notes below it down.
        if (!inBattle) addCastSection(y);
    }
    auto close = std::make_shared<Button>("Close", [this] { beginClose(); });
    close->x = SPELL_INFO_CLOSE_X;
    close->y = y + BUTTON_Y;
    addChild(close);
    // One outcome at most is shown beside Close: the Learn button, the missing parent spell, or
    // the level at which the next point comes. A known spell with no missing parent shows none of
    // them, since its level-up link stands beside the level.
    if (learn && !known) {
        auto learnButton = std::make_shared<Button>("Learn", [this] { runLearn(); });
        learnButton->x = LEARN_X;
        learnButton->y = y + BUTTON_Y;
        addChild(learnButton);
    } else if (required) {
        TextLines::add(*this, PAD, y + BUTTON_Y, "Requires:", {.colour = WARNING});
        TextLines::add(*this, PAD, y + BUTTON_Y + SPELL_INFO_LINE,
                       required->name + " L" + std::to_string(spell.p_level), {.colour = WARNING});
    } else if (!known) {
        TextLines::add(*this, PAD, y + BUTTON_Y, "0 Spells Available", {.colour = WARNING});
        TextLines::add(*this, PAD, y + BUTTON_Y + SPELL_INFO_LINE,
                       "Until LVL " + std::to_string(Main::player ? Main::player->nextAvailable() : 0),
                       {.colour = WARNING});
    }
}

// Needs a player, which holds because the constructor calls it only for a spell whose level is
// above zero, and without a player every level reads as zero.
void SpellInfo::addCastSection(int& y) {
    if (!castsOutside(spell.id)) {
        TextLines::add(*this, PAD, y + USABLE_Y, "Usable in Battle", {.colour = WARNING});
        return;
    }
    TextLines::add(*this, PAD, y + MANA_Y, "DEITY MP:");
    slider = std::make_shared<ManaSlider>(Main::player, SLIDER_W, this);
    slider->x = SLIDER_X;
    slider->y = y + SLIDER_Y;
    addChild(slider);
    int y2 = y + ROWS_SHIFT;
    if (spell.id == BLESSING) {
        // The row takes no click handler because the blessing is cast by its button; it is kept so
        // that use_spell can refresh it after the healing.
        teamRow = ItemInfo::showPlayerTeam(*this, y2 + TEAM_ROW_Y, spell.target, nullptr);
        auto cast = std::make_shared<Button>("Cast", [this] { use_spell2(); });
        cast->x = LEARN_X;
        cast->y = y2 + CAST_Y;
        addChild(cast);
        y = y2 + TEAM_AFTER;
        return;
    }
    auto onClick = [this](Follower& f) { return !isPaused() && use_spell(&f); };
    teamRow = ItemInfo::showPlayerTeam(*this, y2 + TEAM_ROW_Y, spell.target, onClick);
    ItemInfo::showReserveTeam(*this, y2 + RESERVE_ROW_Y, spell.target, onClick);
    TextLines::add(*this, PAD, y2 + SELECT_Y, "Select Target", {.colour = WARNING});
    y = y2 + TARGET_AFTER;
}

// Runs the action once at most. The window starts closing first, so whatever the action opens
// comes after that, and a further call returns as soon as _close is set. The action is moved into
// a local and the member emptied, because a moved-from function is not guaranteed to be empty.
void SpellInfo::runLearn() {
    if (_close) return;
    beginClose();
    if (auto fn = std::move(learn)) {
        learn = nullptr;
        fn();
    }
}

bool SpellInfo::use_spell2() { return use_spell(nullptr); }

// Main::player must be set. Returns false, with no mana taken, when the mana is short, a needed
// target is null, the effect reports failure or the spell is not one of the four.
bool SpellInfo::use_spell(Follower* target) {
    Deity& p = *Main::player;
    // Both pools count together towards the cost. This check also applies on the world map, where
    // nothing is paid.
    if (p.mp_deity + p.mp_follower < spell.mana) return false;
    bool done = false;
    switch (spell.id) {
    case RECHARGE: done = target && skill::SpellFunc::recharge_nb(spell, p, *target); break;
    case HEAL: done = target && skill::SpellFunc::heal_nb(spell, p, *target); break;
    case BLESSING:
        // The blessing heals the whole team; it names no follower of its own.
        done = !Main::player_team.empty() && skill::SpellFunc::divine_blessing_nb(spell, p, *Main::player_team.front());
        if (done && teamRow) ItemInfo::updatePlayerTeam(*teamRow);
        break;
    case REVIVE: done = target && skill::SpellFunc::revive_nb(spell, p, *target); break;
    default: break;
    }
    if (!done) return false;
    if (!Main::isMap()) {
        p.mp_deity -= spell.mana;
        // The deity's own mana is spent first and the followers' pool covers the rest. With 5 and
        // 20 against a cost of 12, the first falls to -7, so the second becomes 13 and the first
        // is set to 0.
        if (p.mp_deity < 0) {
            p.mp_follower += p.mp_deity;
            p.mp_deity = 0;
        }
        if (slider) slider->update();
    }
    return true;
}

void SpellInfo::dragSpell(kit::MouseEvent& e) {
    if (!Main::isBattle() || !Main::instance || isPaused()) return;
    DragIcon::InstantFunc instant;
    // An instant spell needs no target, so the window stays open and the drag icon is given a
    // callback for the cast. Other spells close the windows before the drag begins.
    if (spell.target == skill::Spell::INSTANT) {
        std::weak_ptr<SpellInfo> self = sharedAs<SpellInfo>();
        instant = [self](kit::MouseEvent& ev) {
            if (auto s = self.lock()) s->cast_instant(ev);
        };
    } else {
        Main::closeAll();
    }
    auto icon = std::make_shared<DragIcon>(&Main::getBattle(), spell.id, &SpellButtons::doCast, DRAG_ALPHA,
                                           std::move(instant));
    Main::instance->addChild(icon);
    icon->init(e);
}

// The windows close even when the cast is then refused. The handle locked in dragSpell keeps this
// object alive through closeAll, so spell can still be read below.
void SpellInfo::cast_instant(kit::MouseEvent&) {
    Main::closeAll();
    if (!Main::isBattle() || !Main::player) return;
    const Battle& battle = *Main::getBattle().battle;
    const Deity& p = *Main::player;
    // Unlike use_spell, only the deity's own mana counts here, and the battle must still be
    // undecided.
    bool allowed = p.mp_deity >= spell.mana && battle.result == 0;
    // Spell 0 is refused while the enemy has at least level 1 in that same spell.
    if (spell.id == 0 && battle.enemy && !battle.enemy->spell_lvls.empty() && battle.enemy->spell_lvls[0] >= 1)
        allowed = false;
    if (allowed && p.recharge <= 0) SpellButtons::doCast(spell.id, nullptr);
}

}  // namespace ui
