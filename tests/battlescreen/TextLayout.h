#pragma once
// What the battle screen owes the eye beyond the shared layout check (which judges the
// lines of text of windows and of the view): its bouncing captions (the cast caption,
// the type caption, damage numbers) stay on the screen and off the view's lines of text,
// no caption or line of the view covers the menu button, no overlay (a hint, its tap
// label, the line of a dragged spell) covers a control, and no rich text is cut by its
// box. The screen's announcements (the enemy's cast, the type caption, "Converted ...",
// the result) cross no other caption once both have risen into their places; two captions
// over followers (damage numbers, marks) may cross: each shows for a moment only.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kit/Geometry.h"

namespace kit {
class DisplayObject;
class RichTextField;
}  // namespace kit
namespace ui {
class BounceWriter;
class Text;
}  // namespace ui

namespace text_layout {

struct Shown {
    kit::Rectangle box;  // in the logical screen
    std::string what;
    bool inWindow = false;
    bool caption = false;
    bool overlay = false;
    bool cut = false;  // a rich text with glyphs past its box, which are not painted
    bool announcement = false;  // a caption of the battle screen itself, not of a follower
    bool risen = false;         // every letter of the caption has risen into its place
};

// A box of an object's own coordinates, in the logical screen.
kit::Rectangle toScreen(const kit::DisplayObject& o, kit::Rectangle local);
// Whether the object and every parent of it show, on the stage.
bool shownOnScreen(const kit::DisplayObject& o);
// The glyphs of a line of text, blanks left out.
std::string glyphsOf(const ui::Text& t);

// Every text, caption and rich text line under a root, as the screen shows them.
class Collector {
public:
    std::vector<Shown> texts;

    explicit Collector(kit::DisplayObject& root);

private:
    std::set<const kit::DisplayObject*> overlays;  // tap labels and drag lines, which stand alone

    void findOverlays(kit::DisplayObject& o);
    void walk(kit::DisplayObject& o, bool overlay, bool inWindow);
    void addText(const ui::Text& t, bool overlay, bool inWindow);
    void addCaption(const ui::BounceWriter& w, bool overlay, bool inWindow);
    void addRich(const kit::RichTextField& f, bool inWindow);
};

bool overlaps(const kit::Rectangle& a, const kit::Rectangle& b);
std::string describe(const kit::Rectangle& r);

// A control no line of the view may cover (or, with overlaysOnly, no overlay: the panel
// holds its own lines). What a window holds is not asked: a window lies over the screen.
struct Control {
    std::string what;
    kit::Rectangle box;
    bool overlaysOnly = false;
};

bool same(const kit::Rectangle& a, const kit::Rectangle& b);
// The battle screen's own layout rules over what Main shows; the controls are those no
// line of the view may cover.
::testing::AssertionResult checkLayout(const std::vector<Control>& controls = {});

} // namespace text_layout
