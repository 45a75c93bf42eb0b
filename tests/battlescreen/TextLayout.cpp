// The battle screen's own layout check: its captions, overlays and rich text lines read
// from the display list and judged against the screen, the controls and each other.
#include "TextLayout.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "battlescreen/BattleRenderer.h"
#include "battlescreen/DragIcon.h"
#include "help/BounceHelp.h"
#include "kit/RichTextField.h"
#include "shell/Main.h"
#include "ui/BounceWriter.h"
#include "ui/Text.h"
#include "ui/Window.h"

namespace text_layout {

// Two opposite corners go through the stage's coordinates into those of Main's inner object.
// Taking the smaller corner and the absolute differences keeps width and height positive when a
// parent mirrors the object: corners landing at x 50 and 30 give x 30, width 20.
kit::Rectangle toScreen(const kit::DisplayObject& o, kit::Rectangle local) {
    auto& inner = *Main::instance->inner;
    auto a = inner.globalToLocal(o.localToGlobal({local.x, local.y}));
    auto b = inner.globalToLocal(o.localToGlobal({local.right(), local.bottom()}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Climbs from the object to the root, since a hidden or fully transparent parent hides whatever it
// holds. An object detached from the stage counts as not shown even if its own flags say visible.
bool shownOnScreen(const kit::DisplayObject& o) {
    for (const kit::DisplayObject* p = &o; p; p = p->parent())
        if (!p->visible || p->alpha <= 0) return false;
    return o.stage() != nullptr;
}

// The glyphs of a line of text, blanks left out.
std::string glyphsOf(const ui::Text& t) {
    // glyphs() is a flat list with three numbers to a glyph, so its size over three is the number
    // of characters to read.
    std::string s;
    for (size_t k = 0; k < t.glyphs().size() / 3; ++k) s += static_cast<char>(t.charAt(static_cast<int>(k)));
    return s;
}

// The overlays must be known before the walk starts: a label or drag line may stand in the tree
// ahead of the object that owns it, and would then be taken for an ordinary line.
Collector::Collector(kit::DisplayObject& root) {
    findOverlays(root);
    walk(root, false, false);
}

void Collector::findOverlays(kit::DisplayObject& o) {
    if (auto* b = dynamic_cast<help::BounceHelp*>(&o); b && b->sprite) overlays.insert(b->sprite.get());
    if (auto* d = dynamic_cast<DragIcon*>(&o); d && d->text) overlays.insert(d->text.get());
    if (auto* c = dynamic_cast<kit::DisplayObjectContainer*>(&o))
        for (int i = 0; i < c->numChildren(); ++i) findOverlays(*c->getChildAt(i));
}

// Both flags are passed by value, so one set here holds for this object and what lies below it,
// not for its siblings. A hidden object ends the walk of its whole branch.
void Collector::walk(kit::DisplayObject& o, bool overlay, bool inWindow) {
    if (!o.visible || o.alpha <= 0) return;
    if (overlays.count(&o) || dynamic_cast<help::BounceHelp*>(&o)) overlay = true;
    if (dynamic_cast<ui::Window*>(&o)) inWindow = true;
    if (auto* t = dynamic_cast<ui::Text*>(&o)) {
        addText(*t, overlay, inWindow);
    } else if (auto* w = dynamic_cast<ui::BounceWriter*>(&o)) {
        addCaption(*w, overlay, inWindow);
        // The caption is already listed as one text, so its letters are not walked.
        return;
    } else if (auto* f = dynamic_cast<kit::RichTextField*>(&o)) {
        addRich(*f, inWindow);
    }
    if (auto* c = dynamic_cast<kit::DisplayObjectContainer*>(&o))
        for (int i = 0; i < c->numChildren(); ++i) walk(*c->getChildAt(i), overlay, inWindow);
}

void Collector::addText(const ui::Text& t, bool overlay, bool inWindow) {
    const auto& g = t.glyphs();
    if (g.empty() || !shownOnScreen(t)) return;
    double left = g[0], right = g[0], top = g[1], bottom = g[1];
    // Starts from the first glyph and widens the bounds; the stride of three skips each glyph's
    // third number.
    for (size_t k = 0; k + 2 < g.size(); k += 3) {
        left = std::min(left, g[k]);
        right = std::max(right, g[k]);
        top = std::min(top, g[k + 1]);
        bottom = std::max(bottom, g[k + 1]);
    }
    const double cell = ui::Text::FONT_HT;
    // Positions mark where a glyph starts, so one cell is added past the last: glyphs at x 10 and
    // 34 give a left edge of 9.5 and a width of 24 plus a cell.
    kit::Rectangle local{left - 0.5, top - 0.5, right - left + cell, bottom - top + cell};
    texts.push_back({toScreen(t, local), "\"" + glyphsOf(t) + "\"", inWindow, false, overlay});
}

void Collector::addCaption(const ui::BounceWriter& w, bool overlay, bool inWindow) {
    if (!shownOnScreen(w)) return;
    bool any = false, risen = true;
    kit::Rectangle local;
    for (int i = 0; i < w.numChildren(); ++i) {
        auto* cell = w.getChildAt(i);
        // Tested before the skip below, so a letter still invisible keeps the caption from
        // counting as risen though it adds nothing to the box.
        risen = risen && cell->alpha >= 1;
        if (cell->alpha <= 0) continue;
        kit::Rectangle r{cell->x, cell->y, double(ui::Text::FONT_HT), double(ui::Text::FONT_HT)};
        if (!any) {
            local = r;
            any = true;
        }
        // The new left and top are kept apart because right() and bottom() still need the old box.
        // Joining 10..18 with 4..12 gives left 4 and width 18 - 4 = 14.
        const double l = std::min(local.x, r.x), t = std::min(local.y, r.y);
        local = {l, t, std::max(local.right(), r.right()) - l, std::max(local.bottom(), r.bottom()) - t};
    }
    const bool announcement = dynamic_cast<const BattleRenderer*>(w.parent()) != nullptr;
    if (any)
        texts.push_back({toScreen(w, local), "caption \"" + w.caption() + "\"", inWindow, true, overlay, false,
                         announcement, risen});
}

void Collector::addRich(const kit::RichTextField& f, bool inWindow) {
    const auto& rich = f.text();
    if (rich.glyphs().empty() || !shownOnScreen(f)) return;
    bool cut = false;
    // A glyph is cut when its far edge passes the box: at width 100 and advance 6, one at x 94
    // fits and one at 95 does not.
    for (const auto& g : rich.glyphs())
        cut = cut || g.x + rich.charAdvance() > rich.width() + 0.01 || g.y + rich.size() > rich.height() + 0.01;
    texts.push_back({toScreen(f, rich.bounds()), "log line \"" + rich.text() + "\"", inWindow, false, false, cut});
}

bool overlaps(const kit::Rectangle& a, const kit::Rectangle& b) {
    constexpr double SLACK = 0.5;  // rounding of scaled positions, as the shared check allows
    // Boxes must share more than half a unit on both axes: 0..10 and 9.5..20 only touch, 0..10 and
    // 9..20 overlap.
    return a.x + SLACK < b.right() && b.x + SLACK < a.right() && a.y + SLACK < b.bottom() && b.y + SLACK < a.bottom();
}

std::string describe(const kit::Rectangle& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return s.str();
}

bool same(const kit::Rectangle& a, const kit::Rectangle& b) {
    return std::abs(a.x - b.x) < 0.01 && std::abs(a.y - b.y) < 0.01 && std::abs(a.width - b.width) < 0.01 &&
           std::abs(a.height - b.height) < 0.01;
}

::testing::AssertionResult checkLayout(const std::vector<Control>& controls) {
    Collector c(*Main::instance);
    const kit::Rectangle screen{0, 0, double(Main::WIDTH), double(Main::HEIGHT)};
    std::ostringstream faults;
    for (const auto& t : c.texts) {
        const auto& b = t.box;
        if (t.caption && (b.x < -0.5 || b.y < -0.5 || b.right() > screen.right() + 0.5 || b.bottom() > screen.bottom() + 0.5))
            faults << "\n  " << t.what << " " << describe(b) << " leaves the screen";
        if (t.cut) faults << "\n  " << t.what << " is cut by its box";
        // Texts in windows are still checked for cut glyphs and, if captions, for leaving the
        // screen; only the comparisons with controls and other texts pass them over.
        if (t.inWindow) continue;
        for (const auto& ctl : controls)
            if ((t.overlay || !ctl.overlaysOnly) && !same(b, ctl.box) && overlaps(b, ctl.box))
                faults << "\n  " << t.what << " " << describe(b) << " covers " << ctl.what;
    }
    for (const auto& a : c.texts) {
        if (!a.caption || a.inWindow || a.overlay) continue;
        // The outer text is a caption, so a clash with a plain line is reported once. Two captions
        // count only when the outer one is an announcement and both have risen; two announcements
        // that cross are therefore named twice, once from each side.
        for (const auto& b : c.texts)
            if ((!b.caption || (a.announcement && a.risen && b.risen)) && &a != &b && !b.inWindow && !b.overlay &&
                overlaps(a.box, b.box))
                faults << "\n  " << a.what << " " << describe(a.box) << " overlaps " << b.what << " " << describe(b.box);
    }
    const std::string f = faults.str();
    if (f.empty()) return ::testing::AssertionSuccess() << c.texts.size() << " texts";
    return ::testing::AssertionFailure() << "layout faults:" << f;
}

} // namespace text_layout

