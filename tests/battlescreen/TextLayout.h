#pragma once
// Where the texts of the screen stand, in logical screen points, and the checks a
// screen's layout must pass: every text inside the screen (and inside the window that
// holds it), no two texts of one holder overlapping, no wrapped text cut by its box, and
// no overlay (a hint bubble, its tap label, the line of a dragged spell) over a control.
// A holder is the nearest window, hint bubble or dragged icon above a text; texts with
// none belong to the view. Two bouncing captions (damage numbers, the cast and type
// captions) may cross while both are on the way: each shows for a moment only.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DragIcon.h"
#include "Main.h"
#include "help/BounceHelp.h"
#include "kit/RichTextField.h"
#include "ui/BounceWriter.h"
#include "ui/Text.h"
#include "ui/DragScrollWindow.h"
#include "ui/Window.h"

namespace text_layout {

struct Shown {
    kit::Rectangle box;  // in the logical screen
    std::string what;
    const kit::DisplayObject* holder = nullptr;  // null: the view
    bool caption = false;
    bool overlay = false;
    bool cut = false;  // a rich text taller than its box
    bool scrolls = false;  // in a scrolling window: may run past the screen's bottom
    bool cornerButton = false;  // a window's close button or scroll hint, which sit on its edge
};

inline kit::Rectangle toScreen(const kit::DisplayObject& o, kit::Rectangle local) {
    auto& inner = *Main::instance->inner;
    auto a = inner.globalToLocal(o.localToGlobal({local.x, local.y}));
    auto b = inner.globalToLocal(o.localToGlobal({local.right(), local.bottom()}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

inline bool shownOnScreen(const kit::DisplayObject& o) {
    for (const kit::DisplayObject* p = &o; p; p = p->parent())
        if (!p->visible || p->alpha <= 0) return false;
    return o.stage() != nullptr;
}

// The glyphs of a line of text, blanks left out.
inline std::string glyphsOf(const ui::Text& t) {
    std::string s;
    for (size_t k = 0; k < t.glyphs().size() / 3; ++k) s += static_cast<char>(t.charAt(static_cast<int>(k)));
    return s;
}

class Collector {
public:
    std::vector<Shown> texts;

    explicit Collector(kit::DisplayObject& root) {
        findLabels(root);
        walk(root, nullptr, false, false);
    }

private:
    std::map<const kit::DisplayObject*, const kit::DisplayObject*> labelOf;  // tap label -> its bubble

    void findLabels(kit::DisplayObject& o) {
        if (auto* b = dynamic_cast<help::BounceHelp*>(&o); b && b->sprite) labelOf[b->sprite.get()] = b;
        if (auto* d = dynamic_cast<DragIcon*>(&o); d && d->text) labelOf[d->text.get()] = d;
        if (auto* c = dynamic_cast<kit::DisplayObjectContainer*>(&o))
            for (int i = 0; i < c->numChildren(); ++i) findLabels(*c->getChildAt(i));
    }

    void walk(kit::DisplayObject& o, const kit::DisplayObject* holder, bool overlay, bool scrolls) {
        if (!o.visible || o.alpha <= 0) return;
        if (auto it = labelOf.find(&o); it != labelOf.end()) {
            holder = &o;  // a tap label or a drag line stands alone
            overlay = true;
        }
        if (dynamic_cast<help::BounceHelp*>(&o)) {
            holder = &o;
            overlay = true;
        } else if (auto* w = dynamic_cast<ui::Window*>(&o)) {
            holder = w;
            overlay = false;
            scrolls = dynamic_cast<ui::DragScrollWindow*>(w) != nullptr;
        }
        if (auto* t = dynamic_cast<ui::Text*>(&o)) {
            addText(*t, holder, overlay, scrolls);
        } else if (auto* w = dynamic_cast<ui::BounceWriter*>(&o)) {
            addCaption(*w, holder, overlay);
            return;
        } else if (auto* f = dynamic_cast<kit::RichTextField*>(&o)) {
            addRich(*f, holder, scrolls);
        }
        if (auto* c = dynamic_cast<kit::DisplayObjectContainer*>(&o))
            for (int i = 0; i < c->numChildren(); ++i) walk(*c->getChildAt(i), holder, overlay, scrolls);
    }

    void addText(const ui::Text& t, const kit::DisplayObject* holder, bool overlay, bool scrolls) {
        const auto& g = t.glyphs();
        if (g.empty() || !shownOnScreen(t)) return;
        double left = g[0], right = g[0], top = g[1], bottom = g[1];
        for (size_t k = 0; k + 2 < g.size(); k += 3) {
            left = std::min(left, g[k]);
            right = std::max(right, g[k]);
            top = std::min(top, g[k + 1]);
            bottom = std::max(bottom, g[k + 1]);
        }
        const double cell = ui::Text::FONT_HT;
        kit::Rectangle local{left - 0.5, top - 0.5, right - left + cell, bottom - top + cell};
        // The close button sits on the window's corner and the scroll hint beside its list, both by design.
        auto* scroller = dynamic_cast<const ui::DragScrollWindow*>(holder);
        const bool corner = (glyphsOf(t) == "X" && t.parent() && t.parent()->parent() == holder &&
                             dynamic_cast<const ui::Window*>(holder)) ||
                            (scroller && &scroller->hint() == &t);
        texts.push_back(
            {toScreen(t, local), "\"" + glyphsOf(t) + "\"", holder, false, overlay, false, scrolls, corner});
    }

    void addCaption(const ui::BounceWriter& w, const kit::DisplayObject* holder, bool overlay) {
        if (!shownOnScreen(w)) return;
        bool any = false;
        kit::Rectangle local;
        for (int i = 0; i < w.numChildren(); ++i) {
            auto* cell = w.getChildAt(i);
            if (cell->alpha <= 0) continue;
            kit::Rectangle r{cell->x, cell->y, double(ui::Text::FONT_HT), double(ui::Text::FONT_HT)};
            if (!any) {
                local = r;
                any = true;
            }
            const double l = std::min(local.x, r.x), t = std::min(local.y, r.y);
            local = {l, t, std::max(local.right(), r.right()) - l, std::max(local.bottom(), r.bottom()) - t};
        }
        if (any) texts.push_back({toScreen(w, local), "caption \"" + w.caption() + "\"", holder, true, overlay});
    }

    void addRich(const kit::RichTextField& f, const kit::DisplayObject* holder, bool scrolls) {
        const auto& rich = f.text();
        if (rich.glyphs().empty() || !shownOnScreen(f)) return;
        double right = 0, bottom = 0;
        for (const auto& g : rich.glyphs()) {
            right = std::max(right, g.x + rich.charAdvance());
            bottom = std::max(bottom, g.y + rich.size());
        }
        kit::Rectangle local{0, 0, std::min(right + kit::RichText::kGutter, rich.width()),
                             std::min(bottom, rich.height())};
        const bool cut = rich.textHeight() > rich.height() + 0.01;
        texts.push_back({toScreen(f, local), "log line \"" + rich.text() + "\"", holder, false, false, cut, scrolls});
    }
};

inline bool overlaps(const kit::Rectangle& a, const kit::Rectangle& b) {
    constexpr double SLACK = 0.25;  // rounding of scaled positions
    return a.x + SLACK < b.right() && b.x + SLACK < a.right() && a.y + SLACK < b.bottom() && b.y + SLACK < a.bottom();
}

inline std::string describe(const kit::Rectangle& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return s.str();
}

// A control no text may cover (or, with overlaysOnly, no overlay: the panel holds its own texts).
struct Control {
    std::string what;
    kit::Rectangle box;
    bool overlaysOnly = false;
};

inline bool same(const kit::Rectangle& a, const kit::Rectangle& b) {
    return std::abs(a.x - b.x) < 0.01 && std::abs(a.y - b.y) < 0.01 && std::abs(a.width - b.width) < 0.01 &&
           std::abs(a.height - b.height) < 0.01;
}

// Every check over the texts under Main::instance.
inline ::testing::AssertionResult checkLayout(const std::vector<Control>& controls = {}) {
    Collector c(*Main::instance);
    const kit::Rectangle screen{0, 0, double(Main::WIDTH), double(Main::HEIGHT)};
    std::ostringstream faults;
    for (const auto& t : c.texts) {
        const auto& b = t.box;
        const bool across = b.x >= screen.x - 0.25 && b.right() <= screen.right() + 0.25;
        const bool down = b.y >= screen.y - 0.25 && (t.scrolls || b.bottom() <= screen.bottom() + 0.25);
        if (!across || !down) faults << "\n  " << t.what << " " << describe(b) << " leaves the screen";
        if (t.cut) faults << "\n  " << t.what << " is cut by its box";
        if (auto* w = dynamic_cast<const ui::Window*>(t.holder); w && !t.cornerButton) {
            auto frame = toScreen(*w, {0, 0, double(w->winWidth()), double(w->winHeight())});
            if (b.x < frame.x - 0.25 || b.right() > frame.right() + 0.25)
                faults << "\n  " << t.what << " " << describe(b) << " runs out of its window " << describe(frame);
        }
        // A window covers what lies under it; only the view's texts and the overlays are held to the controls.
        for (const auto& ctl : controls)
            if (!dynamic_cast<const ui::Window*>(t.holder) && (t.overlay || !ctl.overlaysOnly) && !same(b, ctl.box) && overlaps(b, ctl.box))
                faults << "\n  " << t.what << " " << describe(b) << " covers " << ctl.what;
    }
    for (size_t i = 0; i < c.texts.size(); ++i)
        for (size_t k = i + 1; k < c.texts.size(); ++k) {
            const auto &a = c.texts[i], &b = c.texts[k];
            if (a.holder != b.holder || (a.caption && b.caption)) continue;
            if (overlaps(a.box, b.box))
                faults << "\n  " << a.what << " " << describe(a.box) << " overlaps " << b.what << " "
                       << describe(b.box);
        }
    const std::string f = faults.str();
    if (f.empty()) return ::testing::AssertionSuccess() << c.texts.size() << " texts";
    return ::testing::AssertionFailure() << "layout faults:" << f;
}

} // namespace text_layout
