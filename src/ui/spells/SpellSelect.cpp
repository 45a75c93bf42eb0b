/*
 * Shows the spells a deity can learn as wings of icons joined by connectors, and handles learning
 * and resetting them. Wing layouts, icon places and connectors are all computed from the same two
 * position tables, so they must change together. A click runs from the icon through selectSpell to
 * _selectSpell, which opens a SpellInfo with a learn action if the spell can be raised. Running
 * that action stores the new level, then updates the point count, the profile's link, the
 * connector colours and the icon, in that order. A reset goes through the same refresh and then
 * dims the icons left without a level.
 */
#include "ui/spells/SpellSelect.h"

#include <algorithm>
#include <utility>

#include "battlescreen/SpellButtons.h"
#include "kit/Graphics.h"
#include "kit/MouseEvent.h"
#include "model/Deity.h"
#include "shell/Main.h"
#include "skill/Spell.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"
#include "ui/TextLines.h"
#include "ui/spells/SpellConnectors.h"
#include "ui/spells/SpellIcon.h"
#include "ui/spells/SpellInfo.h"

namespace ui {

namespace {
// These alignment values also serve as wing numbers for firstOf.
constexpr int EVIL = 0, SPELLS_NEUTRAL = 1, GOOD = 2;
constexpr int MARGIN_X = 4, RIGHT_WING_X = 140, LOWER_ROW_Y = 74;
constexpr double ROOT_Y_NEUTRAL = 38, ROOT0_X_NEUTRAL = 4, ROOT1_X_NEUTRAL = 144;
constexpr double ROOT_Y = 104, ROOT0_X = 208, ROOT1_X = 242;
constexpr int SPELLS_TEXT_Y = 140, TEXT_Y_NEUTRAL = 160;
constexpr int MAIN_SPELLS = 6;
// A wing's first FORKS spells each lead to CHILDREN of its main spells; its EXTRA_SPELLS
// follow the main ones.
constexpr int FORKS = 2, CHILDREN = 2, EXTRA_SPELLS = 2;
constexpr uint32_t SPELLS_OPEN = 0x66FF66, CLOSED = 0xFFFFFF, OUTLINE = 0x000000;

// Draws a connector of the table with its anchor at (x, y): its bar in the colour, then
// its outline.
void drawConnector(kit::Graphics& g, SpellConnectors::Shape shape, int x, int y, uint32_t colour) {
    using SpellConnectors::Paint;
    for (auto [paint, fill] : {std::pair{Paint::Bar, colour}, std::pair{Paint::Outline, OUTLINE}}) {
        g.beginFill(fill);
        for (const SpellConnectors::Segment& s : SpellConnectors::SEGMENTS)
            if (s.shape == shape && s.paint == paint) g.drawRect(x + s.x, y + s.y, s.w, s.h);
        g.endFill();
    }
}

std::string availableText(int n) { return "Spells Available: " + std::to_string(n); }
}  // namespace

// Pairs of x and y relative to the wing's corner: the two first spells, then the two children of
// the first and the two of the second. pos runs downwards, pos2 across.
const std::vector<int> SpellSelect::pos{16, 0, 84, 0, 0, 50, 34, 50, 68, 50, 102, 50};
const std::vector<int> SpellSelect::pos2{0, 0, 140, 0, 50, 0, 50, 34, 190, 0, 190, 34};

// The level list may be shorter than the catalogue and a spell may have a parent id of -1; both
// read as level 0.
int SpellSelect::levelOf(const Deity& d, int spell) {
    return spell >= 0 && spell < static_cast<int>(d.spell_lvls.size()) ? d.spell_lvls[spell] : 0;
}

// The base class reads d before it is moved into deity, so later initialisers must use deity.
SpellSelect::SpellSelect(std::shared_ptr<Deity> d, std::shared_ptr<Text> link)
    : Window(WIDTH, d->alignment == SPELLS_NEUTRAL ? NEUTRAL_HEIGHT : HEIGHT,
             {.align = WindowAlign::Centre, .frame = FrameStyle::Textured, .closeButton = true}),
      deity(std::move(d)),
      spells(deity->spellsAvailable()),
      arrows(std::make_shared<kit::Sprite>()),
      skills(link) {
    // Called directly because updateSpellsAvailable also writes to text, which is not made yet.
    // The connectors are added before the icons so that they lie beneath them.
    updateArrows();
    addChild(arrows);
    if (deity->alignment == SPELLS_NEUTRAL) {
        addWing(SPELLS_NEUTRAL, MARGIN_X, MARGIN_X, true, pos2);
        addSpellIcon(0, ROOT0_X_NEUTRAL, ROOT_Y_NEUTRAL);
        addSpellIcon(1, ROOT1_X_NEUTRAL, ROOT_Y_NEUTRAL);
        addWing(GOOD, MARGIN_X, LOWER_ROW_Y, false, pos);
        addWing(EVIL, RIGHT_WING_X, LOWER_ROW_Y, false, pos);
    } else {
        addWing(deity->alignment, MARGIN_X, MARGIN_X, true, pos);
        addWing(SPELLS_NEUTRAL, RIGHT_WING_X, MARGIN_X, false, pos);
        addSpellIcon(0, ROOT0_X, ROOT_Y);
        addSpellIcon(1, ROOT1_X, ROOT_Y);
    }
    addChild(closeButton);  // back on top
    int textY = deity->alignment == SPELLS_NEUTRAL ? TEXT_Y_NEUTRAL : SPELLS_TEXT_Y;
    text = TextLines::add(*this, PAD, textY, availableText(spells));
    auto reset = TextLines::add(*this, 0, textY, "(reset)", {.colour = Main::LINK_COL, .width = _width - PAD, .align = 2});
    reset->addEventListener(kit::MouseEvent::MOUSE_UP, this, &SpellSelect::resetSpells);
}

void SpellSelect::addSpellIcon(int spell, double x, double y) {
    if (spell < 0 || spell >= static_cast<int>(skill::Spell::list.size())) return;
    addChild(std::make_shared<_SpellSelect::SpellIcon>(this, skill::Spell::list[spell], levelOf(*deity, spell) > 0,
                                                       x, y));
}

// Places the six main spells by the layout, then, if asked, the extra ones beside their parents.
// Ids outside the catalogue are passed over.
void SpellSelect::addWing(int wing, int x, int y, bool extra, const std::vector<int>& layout) {
    int f = firstOf(wing);
    auto at = [&](size_t i) { return i < layout.size() ? layout[i] : 0; };
    for (int k = 0; k < MAIN_SPELLS; ++k) addSpellIcon(f + k, x + at(2 * k), y + at(2 * k + 1));
    if (!extra) return;
    for (int j = f + MAIN_SPELLS; j < f + MAIN_SPELLS + EXTRA_SPELLS; ++j) {
        if (j >= static_cast<int>(skill::Spell::list.size())) continue;
        int i = skill::Spell::list[j].parent - f;
        if (i < 0 || i >= MAIN_SPELLS) continue;  // a parent outside the wing has no place in it
        // The third pair of a layout is also the step from a parent to its extra spell: (0, 50) in
        // pos, (50, 0) in pos2. With pos, a parent at index 3 stands at (34, 50), so its extra
        // spell goes to (34, 100).
        addSpellIcon(j, x + at(2 * i) + at(4), y + at(2 * i + 1) + at(5));
    }
}

void SpellSelect::updateSpellsAvailable() {
    text->setText(availableText(spells));
    // The link belongs to the profile window and is held weakly, so the tree still works when that
    // window is gone.
    if (auto link = skills.lock()) link->setText("Manage Spells (" + std::to_string(spells) + ")");
    updateArrows();
}

// Redraws all connectors from the current levels. The wings and corners here must match those in
// the constructor, or the lines would miss their icons.
void SpellSelect::updateArrows() {
    arrows->graphics().clear();
    int rowY = MARGIN_X;
    bool neutral = deity->alignment == SPELLS_NEUTRAL;
    if (neutral) {
        addArrows(SPELLS_NEUTRAL, MARGIN_X, MARGIN_X, true, false);
        rowY = LOWER_ROW_Y;
    }
    addArrows(neutral ? GOOD : deity->alignment, MARGIN_X, rowY, !neutral, true);
    addArrows(neutral ? EVIL : SPELLS_NEUTRAL, RIGHT_WING_X, rowY, false, true);
}

void SpellSelect::addArrows(int wing, int x, int y, bool extra, bool vertical) {
    auto& g = arrows->graphics();
    int f = firstOf(wing);
    auto spellAt = [](int id) -> const skill::Spell* {
        return id >= 0 && id < static_cast<int>(skill::Spell::list.size()) ? &skill::Spell::list[id] : nullptr;
    };
    // Open means that the parent has reached the level the child asks for; unspent points play no
    // part. A child missing from the catalogue counts as closed.
    auto colourFor = [&](int parent, int child) {
        const skill::Spell* c = spellAt(child);
        return c && levelOf(*deity, parent) >= c->p_level ? SPELLS_OPEN : CLOSED;
    };
    using SpellConnectors::Shape;
    const std::vector<int>& layout = vertical ? pos : pos2;
    const SpellConnectors::ForkPlaces& forks = vertical ? SpellConnectors::DOWN_FORKS : SpellConnectors::ACROSS_FORKS;
    // Fork k starts at spell f + k, and its first child is f + 2 + 2k, so the second fork looks at
    // f + 4. That child alone decides the colour of the whole fork.
    for (int k = 0; k < FORKS; ++k)
        drawConnector(g, vertical ? Shape::DownFork : Shape::AcrossFork, x + forks.first + forks.step * k, y,
                      colourFor(f + k, f + FORKS + CHILDREN * k));
    if (!extra) return;
    for (int j = f + MAIN_SPELLS; j < f + MAIN_SPELLS + EXTRA_SPELLS; ++j) {
        const skill::Spell* s = spellAt(j);
        if (!s) continue;
        int i = s->parent - f;
        if (i < 0 || i >= MAIN_SPELLS) continue;
        drawConnector(g, vertical ? Shape::DownLink : Shape::AcrossLink, x + layout[2 * i], y + layout[2 * i + 1],
                      colourFor(s->parent, j));
    }
}

void SpellSelect::selectSpell(_SpellSelect::SpellIcon& icon) {
    std::weak_ptr<SpellSelect> self = sharedAs<SpellSelect>();
    std::weak_ptr<_SpellSelect::SpellIcon> weakIcon = icon.sharedAs<_SpellSelect::SpellIcon>();
    // The callback may run after the tree or the icon is gone, hence the weak handles. The count
    // is stored before the refresh that displays it.
    _selectSpell(deity, icon.spell, spells, [self, weakIcon](int n) {
        auto tree = self.lock();
        if (!tree) return;
        tree->spells = n;
        tree->updateSpellsAvailable();
        if (auto i = weakIcon.lock()) i->enable();
    });
}

void SpellSelect::_selectSpell(const std::shared_ptr<Deity>& deity, const skill::Spell& spell, int spells,
                               AfterLearn afterLearn) {
    // A spell without a parent passes when its p_level is 0, because an id outside the list reads
    // as level 0.
    bool parentOk = levelOf(*deity, spell.parent) >= spell.p_level;
    if (spells > 0 && levelOf(*deity, spell.id) < spell.max_level && parentOk) {
        const skill::Spell* s = &spell;  // catalogue entries live for the run
        // The point count is captured when the window opens, so the action reports one less than
        // that. The level is stored before afterLearn runs because the connectors and the icon
        // read it there.
        auto learnAction = [deity, s, spells, afterLearn] {
            learn(*deity, *s);
            if (afterLearn) afterLearn(spells - 1);
            Main::playSFX("holy");
            // As wide as its words, so that the spell window's close button stays in view.
            const std::string learned = "Learned " + s->name + " L" + std::to_string(levelOf(*deity, s->id));
            Main::openMenuLater(std::make_shared<DialogBox>(learned, nullptr, DialogBox::oneLine(learned)));
        };
        Main::openMenuLater(std::make_shared<SpellInfo>(spell, learnAction, nullptr));
        return;
    }
    // Named only when the parent's level is what is missing; with no points left or the spell at
    // its highest level this stays null.
    const skill::Spell* required =
        !parentOk && spell.parent >= 0 && spell.parent < static_cast<int>(skill::Spell::list.size())
            ? &skill::Spell::list[spell.parent]
            : nullptr;
    Main::openMenuLater(std::make_shared<SpellInfo>(spell, nullptr, required));
}

// Raises the spell by one level without checking points, parent or highest level; _selectSpell
// does that beforehand.
void SpellSelect::learn(Deity& d, const skill::Spell& spell) {
    int lvl = levelOf(d, spell.id);
    // Only the first level offers the spell to the hotbar. The buttons on screen are redrawn only
    // if the spell really is in the hotbar afterwards.
    if (lvl == 0) {
        d.addSpellToHotbar(spell.id);
        const auto& shown = d.hotbar();
        if (auto row = SpellButtons::instance.lock(); row && std::find(shown.begin(), shown.end(), spell.id) != shown.end())
            row->updateHotbar();
    }
    // Grows the list just far enough: id 12 in a list of 10 makes it 13 long, with zeros in the
    // gap.
    if (spell.id >= static_cast<int>(d.spell_lvls.size())) d.spell_lvls.resize(spell.id + 1, 0);
    d.spell_lvls[spell.id] = lvl + 1;
}

void SpellSelect::resetSpells(kit::MouseEvent&) {
    if (isPaused()) return;
    // The levels are reset first, since the new point count, the connector colours and the choice
    // of icons to dim all depend on them.
    deity->resetSpells();
    spells = deity->spellsAvailable();
    updateSpellsAvailable();
    int n = numChildren();
    // The children also include texts, the connector sprite and the close button, so the cast
    // picks out the icons.
    for (int i = 0; i < n; ++i)
        if (auto* icon = dynamic_cast<_SpellSelect::SpellIcon*>(getChildAt(i)))
            if (levelOf(*deity, icon->spell.id) == 0) icon->disable();
}

}  // namespace ui
