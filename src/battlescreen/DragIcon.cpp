/*
 * Carries a spell or item from the hotbar under the pointer until it is released. The constructor
 * fixes whether the entry can be used at all, and init, which must follow it, places the icon and
 * starts listening to the stage. While the pointer travels, move keeps two records: target, the
 * renderer now under the icon, and aimed, the follower last named to the player. On release, end
 * checks the two against each other, then casts, puts the entry in a hotbar slot or has
 * CastRefusal explain why nothing happened.
 */
#include "battlescreen/DragIcon.h"

#include <cmath>

#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "battlescreen/CastRefusal.h"
#include "battlescreen/FollowerRenderer.h"
#include "battlescreen/SpellButtons.h"
#include "kit/MouseEvent.h"
#include "kit/Stage.h"
#include "model/Deity.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "skill/Spell.h"
#include "ui/Text.h"

namespace {
constexpr double DRAG_PICTURE = -15.5;
constexpr double DIMMED = 0.5;
constexpr double LINE_BAND_ALPHA = 0.7;

bool isItemEntry(int32_t entry) { return entry < 0; }

FollowerRenderer* childAt(kit::Sprite& side, int i) { return static_cast<FollowerRenderer*>(side.getChildAt(i)); }

kit::Sprite& gameInner() { return *Main::instance->inner; }

} // namespace

DragIcon::DragIcon(BattleRenderer* screen, int32_t entry, CastFunc cast, double iconAlpha, InstantFunc instant)
    : battle(screen->sharedAs<BattleRenderer>()), spell(entry), doCast(std::move(cast)),
      instantFunc(std::move(instant)) {
    drawEntry(graphics(), spell);
    const Action a = action();
    // Taken once, at the press: a drag begun in a pause stays unusable even if the battle resumes
    // before the release, and whyNothing passes the same value on for the explanation.
    pausedAtPress = battle->isPaused();
    // An item is used from the player's stock: one no longer held is never used.
    canUse = a.code != skill::Spell::INSTANT && !pausedAtPress &&
             (isItemEntry(spell) ? CastRefusal::held(spell) > 0 && !battle->battle->isMultiplayer()
                                  : SpellButtons::isEnabled(spell, *battle));
    alpha = iconAlpha;
    // With an instant function the press may still turn out to be a click, so the icon stays
    // hidden until move has counted DRAG_DELTA of travel.
    visible = !instantFunc;
    mouseEnabled = false;
    mouseChildren = false;
    text = std::make_shared<ui::Text>(0xFFFFFF, 10, Main::WIDTH, 1);
    text->y = TEXT_Y;
    text->visible = false;
    text->mouseEnabled = false;
    // The line is a child of the battle's ui and not of this icon, so taking the icon off the
    // screen does not remove it; stopListening has to do that separately.
    battle->ui->addChild(text);
    if (!canUse || Main::player->recharge > 0) {
        SpellButtons::darken(*this, DIMMED);
        darken = true;
    }
}

void DragIcon::drawEntry(kit::Graphics& g, int32_t entry) {
    // For entry -3 this is ITEM_ST + 2. For a spell the value is meaningless and is replaced just
    // below.
    int cell = Main::ITEM_ST + ~entry;
    if (!isItemEntry(entry))
        cell = Main::SKILL_ST +
               (entry < static_cast<int32_t>(skill::Spell::list.size()) ? skill::Spell::list[entry].image : 0);
    Main::drawCore(g, {DRAG_PICTURE, DRAG_PICTURE, double(cell)});
}

DragIcon::Action DragIcon::action() const {
    if (isItemEntry(spell)) {
        const int32_t id = ~spell;
        if (id >= static_cast<int32_t>(Item::list.size())) return {};
        return {Item::list[id].name, Item::list[id].target, "Use ", 0};
    }
    if (spell >= static_cast<int32_t>(skill::Spell::list.size())) return {};
    const skill::Spell& s = skill::Spell::list[spell];
    return {s.name, s.target, "Cast ", s.mana};
}

void DragIcon::init(kit::MouseEvent& e) {
    scaleX = scaleY = gameInner().scaleX;
    rotation = gameInner().rotation;
    auto at = parent() ? parent()->globalToLocal({e.stageX, e.stageY}) : kit::Point{e.stageX, e.stageY};
    x = at.x;
    y = at.y;
    auto* stage = Main::instance->stage();
    stage->addEventListener(kit::MouseEvent::MOUSE_UP, this, &DragIcon::end);
    stage->addEventListener(kit::MouseEvent::MOUSE_MOVE, this, &DragIcon::moveListener);
    // Travel is measured in the coordinates of the inner sprite, so DRAG_DELTA means the same at
    // any window scale. lastPointer stays in stage coordinates, because move compares it with the
    // raw event.
    last = gameInner().globalToLocal({e.stageX, e.stageY});
    pressedAt = last;
    lastPointer = {e.stageX, e.stageY};
    battle->clearNotice();  // the drag's own line stands where it did
}

void DragIcon::stopListening() {
    if (auto* stage = Main::instance ? Main::instance->stage() : nullptr) {
        stage->removeEventListener(kit::MouseEvent::MOUSE_UP, this, &DragIcon::end);
        stage->removeEventListener(kit::MouseEvent::MOUSE_MOVE, this, &DragIcon::moveListener);
    }
    // Leaving the parent may release the last owner of this object, so callers that go on using
    // members hold a shared pointer to it first.
    if (parent()) parent()->removeChild(this);
    if (text->parent()) text->parent()->removeChild(text.get());
}

bool DragIcon::containsPoint(kit::Sprite& side, double px, double py) const {
    for (int i = 0; i < side.numChildren(); ++i)
        if (FollowerRenderer::containsPoint(*side.getChildAt(i), px, py)) return true;
    return false;
}

void DragIcon::setSel(kit::DisplayObject& object, bool on) {
    const double s = on ? HIGHLIGHT : 1;
    object.scaleY = s;
    // Keeps the sign, so a follower mirrored with a scaleX of -1 grows to -HIGHLIGHT and does not
    // turn round.
    object.scaleX = object.scaleX < 0 ? -s : s;
}

void DragIcon::clearHighlight() {
    for (auto* side : {battle->team1.get(), battle->team2.get()})
        for (int i = 0; i < side->numChildren(); ++i) setSel(*side->getChildAt(i), false);
}

void DragIcon::showText(const std::string& line) {
    if (line != desc) {
        desc = line;
        // A dark band under the words: the line crosses the bottom row of the field, whose
        // level labels and pictures would otherwise show through it and garble it.
        const double s = text->scaleX;
        // Counts one FONT_SZ of width per byte of the line. The shape is drawn in the text's own
        // scaled coordinates, hence the divisions by s: at a scale of 2, a line of 20 characters
        // needs a band 10 * FONT_SZ wide to cover 20 * FONT_SZ.
        const double w = static_cast<double>(ui::Text::FONT_SZ) * line.size();
        auto& g = text->graphics();
        g.clear();
        g.beginFill(0x000000, LINE_BAND_ALPHA);
        g.drawRect((Main::WIDTH - w) / 2 / s, 0, w / s, ui::Text::FONT_SZ / s);
        g.endFill();
        text->setText(line, true);
    }
    text->visible = true;
}

// Called with null by end to find the target once more after the release. In that mode it changes
// only target: no highlight, no line of text, and aimed keeps the follower last named, so that end
// can compare the two.
void DragIcon::move(kit::MouseEvent* e) {
    auto keep = sharedAs<DragIcon>();  // ending the drag takes the icon off the screen
    dropTargetOffField();
    if (e && parent()) {
        auto at = parent()->globalToLocal({e->stageX, e->stageY});
        x = at.x;
        y = at.y;
    }
    if (moved < Main::DRAG_DELTA && instantFunc && e) {
        auto p = gameInner().globalToLocal({e->stageX, e->stageY});
        // Adds up the path and not the distance from the start: 3 to the right and 3 back count as
        // 6. A drag that returns to its origin is therefore no longer instant.
        moved += std::abs(last.x - p.x) + std::abs(last.y - p.y);
        last = p;
        if (moved >= Main::DRAG_DELTA) {
            Main::closeAll();
            visible = true;
        }
    }
    Deity& player = *battle->battle->player;
    // An unusable entry still follows the pointer, so it can be dropped on a hotbar slot, but it
    // picks no target. The darken flag avoids restyling the icon on each move, and the icon
    // brightens again once the recharge is over.
    if (!canUse || Main::player->recharge > 0) {
        if (!darken) SpellButtons::darken(*this, DIMMED);
        darken = true;
        return;
    }
    if (darken) SpellButtons::darken(*this, 1);
    darken = false;
    const Action a = action();
    if (a.cost > player.mp_deity || battle->battle->result != Battle::IN_PROGRESS || player.recharge > 0) {
        // The mana or the battle can run out in mid-drag; the drag is then closed as if the
        // pointer had been released here.
        if (e) end(*e);
        return;
    }
    if (e) {
        // A pointer that has not moved keeps what it named, though the line closes up under it.
        const kit::Point pointer{e->stageX, e->stageY};
        if (pointer.x == lastPointer.x && pointer.y == lastPointer.y) return;
        lastPointer = pointer;
    }
    kit::Sprite& side = a.code > skill::Spell::ALLIES ? *battle->team2 : *battle->team1;
    text->visible = false;
    const kit::Point at = localToGlobal({0, 0});
    if (a.code == skill::Spell::ALLIES || a.code == skill::Spell::ENEMIES) {
        if (target) {
            if (e) clearHighlight();
            target = nullptr;
        }
        if (!containsPoint(side, at.x, at.y)) return;
        for (int i = 0; i < side.numChildren(); ++i) {
            auto* r = childAt(side, i);
            // Any non-null target will do, as it only tells end that the icon is over the side.
            // The first child serves even if it has fallen. aimed is left alone for these codes,
            // so the check for a changed follower does not concern them.
            if (i == 0) target = r;  // the whole side takes it: no one follower is aimed at
            if (e && r->follower->hp() > 0) setSel(*r, true);
        }
        if (e) showText(a.prefix + a.name);
        return;
    }
    int index = -1;
    FollowerRenderer* found = under(a.code, at, &index);
    if (target) {
        if (e) {
            if (a.code == skill::Spell::CHAIN)
                clearHighlight();
            else
                setSel(*target, false);
        }
        target = nullptr;
    }
    if (e) aimed = nullptr;  // every move of the pointer aims anew
    if (!found || !CastRefusal::takes(a.code, *found->follower, spell, player)) return;
    if (a.code == skill::Spell::CHAIN && e) {
        // Neighbours are the adjacent children: for index 0 of three, -1 is skipped and 1 is lit.
        for (int n : {index - 1, index + 1}) {
            if (n < 0 || n >= side.numChildren()) continue;
            if (childAt(side, n)->follower->hp() > 0) setSel(*side.getChildAt(n), true);
        }
    }
    target = found;
    if (!e) return;
    // Holds the follower and not its renderer, so it can still be named after the renderer has
    // left the field.
    aimed = target->follower;
    setSel(*target, true);
    showText(a.prefix + a.name + " on " + target->follower->name);
}

int DragIcon::hotbarColumn(kit::DisplayObject& bar, bool firstActive, double stageX, double stageY) {
    auto p = bar.globalToLocal({stageX, stageY});
    const double offset = firstActive ? 0 : SpellButtons::SECOND_OFFSET;
    // Floor, not a plain cast: a point 0.3 of a slot left of the bar gives column -1 and is
    // refused, where truncation would give column 0. The same holds for a point just above the
    // row.
    const int column = static_cast<int>(std::floor((p.x - offset) / SpellButtons::SLOT));
    const int row = static_cast<int>(std::floor(p.y / SpellButtons::SLOT));
    return column >= 0 && column < SpellButtons::SLOTS && row == 0 ? column : -1;
}

// A renderer may leave its side while target still points to it. Only addresses are compared here,
// so this must run before anything reads through target.
void DragIcon::dropTargetOffField() {
    if (!target) return;
    for (auto* side : {battle->team1.get(), battle->team2.get()})
        for (int i = 0; i < side->numChildren(); ++i)
            if (side->getChildAt(i) == target) return;
    target = nullptr;
}

FollowerRenderer* DragIcon::under(int32_t code, kit::Point at, int* index) const {
    kit::Sprite& side = code > skill::Spell::ALLIES ? *battle->team2 : *battle->team1;
    FollowerRenderer* found = nullptr;
    for (int i = 0; i < side.numChildren(); ++i)
        if (FollowerRenderer::containsPoint(*side.getChildAt(i), at.x, at.y)) {
            if (index) *index = i;
            // The search goes on after a hit, so where pictures overlap the later child wins. For
            // ALLYENEMY a hit on team2 in turn replaces one found before; index is not updated
            // then, and only CHAIN reads it.
            found = childAt(side, i);
        }
    if (code == skill::Spell::ALLYENEMY)
        for (int i = 0; i < battle->team2->numChildren(); ++i)
            if (FollowerRenderer::containsPoint(*battle->team2->getChildAt(i), at.x, at.y))
                found = childAt(*battle->team2, i);
    return found;
}

// Goes from the general to the particular: first what blocks the entry everywhere, then the hint
// for a click or an entry that aims at no single follower, last what is wrong with the follower
// under the icon. If nothing is wrong with it, or nobody is there, the hint is the answer.
std::string DragIcon::whyNothing(kit::Point at, bool click) const {
    const Deity& player = *battle->battle->player;
    std::string why = CastRefusal::unusable(spell, *battle->battle, player, pausedAtPress);
    if (!why.empty()) return why;
    const int32_t code = action().code;
    if (click || code == skill::Spell::INSTANT || code == skill::Spell::ALLIES || code == skill::Spell::ENEMIES)
        return CastRefusal::howToUse(spell);
    const FollowerRenderer* found = under(code, at, nullptr);
    if (found) why = CastRefusal::wrongTarget(spell, *found->follower, player);
    return why.empty() ? CastRefusal::howToUse(spell) : why;
}

void DragIcon::end(kit::MouseEvent& e) {
    auto keep = sharedAs<DragIcon>();
    // Too little travel for a drag: the instant function takes over, and neither a cast nor a
    // hotbar drop is tried.
    if (moved < Main::DRAG_DELTA && instantFunc) {
        stopListening();
        clearHighlight();
        instantFunc(e);
        return;
    }
    const Deity& player = *battle->battle->player;
    dropTargetOffField();
    // Tested anew, because mana, recharge and result can change after the last pointer move.
    // Clearing target below also skips the second search.
    const bool payable =
        player.mp_deity >= action().cost && battle->battle->result == Battle::IN_PROGRESS && player.recharge <= 0;
    if (!payable) target = nullptr;
    if (parent()) {
        auto at = parent()->globalToLocal({e.stageX, e.stageY});
        x = at.x;
        y = at.y;
    }
    // Must be read while the icon still has its parent, since stopListening detaches it and the
    // local point would then convert differently.
    const kit::Point releasedAt = localToGlobal({0, 0});
    const kit::Point p = gameInner().globalToLocal({e.stageX, e.stageY});
    // Unlike moved, this is the net distance from the press, so a long drag brought back to its
    // start counts as a click and is not dropped on the hotbar.
    const bool click = std::abs(p.x - pressedAt.x) + std::abs(p.y - pressedAt.y) < Main::DRAG_DELTA;
    stopListening();
    if (target) {
        // Off the screen the icon's own point is the release point.
        x = releasedAt.x;
        y = releasedAt.y;
        // The side may have shifted since the pointer last moved, so the target is looked up again
        // at the release point and may come back null or as another follower.
        move(nullptr);
    }
    std::string why;
    // The line named one follower and another stands under the pointer now (the side
    // closed up after a fall, or the follower slid away): nothing is cast on either.
    if (canUse && payable && aimed && (!target || target->follower != aimed)) {
        why = CastRefusal::moved(spell, *aimed);
        target = nullptr;
    }
    if (canUse && target) {
        if (!doCast(spell, target)) why = CastRefusal::noEffect(spell, target->follower.get());
    } else if (why.empty()) {
        int column = -1;
        if (battle->spells && !click) {
            auto& bar = *battle->spells;
            column = hotbarColumn(bar, bar.deity->isFirstHotbar(), e.stageX, e.stageY);
            // A slot can be filled even with an entry that cannot be cast now, and it ends the
            // drag without a notice. A drop whose aimed follower was lost does not get this far,
            // as why is already set.
            if (column >= 0) bar.setSpell(column, spell);
        }
        if (column < 0) why = whyNothing(releasedAt, click);
    }
    clearHighlight();
    if (!why.empty()) battle->notify(why);
}
