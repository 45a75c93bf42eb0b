// The painters of ui::FollowerInfo: weapon icons and rows, the empty weapon slot, the
// three bars and the small number format.
#include <algorithm>
#include <cmath>

#include "kit/Graphics.h"
#include "kit/MouseEvent.h"
#include "kit/Sprite.h"
#include "model/Equipment.h"
#include "shell/Main.h"
#include "ui/Text.h"
#include "ui/TextLines.h"
#include "ui/followers/FollowerInfo.h"

namespace ui {

namespace {
constexpr int PAINT_NO_TYPE = 15;
constexpr double PAINT_CELL_OFFSET = 0.5;
constexpr int PAINT_NAME_X = 36, LINE1_Y = 11, LINE2_Y = 22, PAINT_COUNT_Y = 19, PAINT_COUNT_W = 29;
constexpr size_t PAINT_DESC_COLUMNS = 24;
constexpr int BAR_H = 10, PAINT_HALF = 5;
constexpr int BAR_GLYPH_W = 10;              // a glyph cell of the bars' size-10 figures
constexpr double BAR_FIGURE_BAND_ALPHA = 0.7;  // as dark as the battle's level labels' bands
constexpr int PAINT_QUESTION_Y = 6, PAINT_BIG = 20, PAINT_ICON = 32;
constexpr double PAINT_QUESTION_ALPHA = 0.75;

// Rounds to the nearest whole number and does not limit the range; the colour functions below do
// that where their formulas can exceed a channel.
int colourChannel(double v) { return static_cast<int>(std::floor(v + 0.5)); }
// Expects each channel within 0 to 255, because a larger one would run into its neighbour's bits.
uint32_t rgb(int r, int g, int b) { return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b); }

// Writes beside the icon, below the name that starts at y. The second line is left out when the
// text fits in one.
void twoLineText(kit::DisplayObjectContainer& parent, const std::string& text, double x, double y) {
    auto [first, second] = TextLines::twoLines(text, PAINT_DESC_COLUMNS);
    TextLines::add(parent, x + PAINT_NAME_X, y + LINE1_Y, first);
    if (!second.empty()) TextLines::add(parent, x + PAINT_NAME_X, y + LINE2_Y, second);
}
}  // namespace

// Types 7 and 8 share the backdrop of type 0, so the later ones close up by two: 3 stays 3, 9
// becomes 7 and 10 becomes 8. A negative type gets the backdrop that an empty slot uses as well.
int FollowerInfo::backdropOffset(int t) {
    if (t < 0) return PAINT_NO_TYPE;
    if (t == 0 || t == 7 || t == 8) return 0;
    if (t <= 6) return t;
    return t - 2;
}

std::shared_ptr<kit::Sprite> FollowerInfo::addIcon(const Equipment& w, kit::DisplayObjectContainer& parent, double x,
                                                   double y, IconOptions o) {
    auto icon = std::make_shared<kit::Sprite>();
    // Each group of three values is one image with its position first. The backdrop has to precede
    // the weapon, which is drawn over it.
    Main::drawCore(icon->graphics(), {PAINT_CELL_OFFSET, PAINT_CELL_OFFSET, static_cast<double>(Main::SKILL_BG + backdropOffset(w.type)),
                                      PAINT_CELL_OFFSET, PAINT_CELL_OFFSET, static_cast<double>(Main::EQUIPMENT_ST + w.id)});
    icon->x = x;
    icon->y = y;
    parent.addChild(icon);
    if (o.showName) {
        // A negative count is a flag here, not a quantity: it adds the suffix and, unless
        // showCount is set, prints no number.
        std::string name = w.name + (w.stun > 0 && o.count < 0 ? " (stun)" : "");
        TextLines::add(*icon, PAINT_NAME_X, 0, name, {.colour = o.highlight ? Main::LINK_COL : 0xFFFFFF});
    }
    if (o.showCount || o.count > 1) {
        // The count goes into parent, not into the icon, and so lies above it. With the mouse
        // disabled on it, a release on the number does not stop there instead of reaching the
        // icon.
        auto count =
            TextLines::add(parent, x, y + PAINT_COUNT_Y, std::to_string(o.count), {.width = PAINT_COUNT_W, .align = 2});
        count->mouseEnabled = false;
    }
    return icon;
}

// The name is a child of the icon and shares its listener, while the description is added to
// parent and does not react to clicks. Giving onClick is also what turns the name into the link
// colour.
std::shared_ptr<kit::Sprite> FollowerInfo::addEquipment(const Equipment& w, kit::DisplayObjectContainer& parent,
                                                        double x, double y, RowOptions o) {
    auto icon = addIcon(w, parent, x, y,
                        {.count = o.count, .highlight = static_cast<bool>(o.onClick), .showCount = o.showCount});
    if (o.onClick) TextLines::iconHitArea(icon->graphics());
    twoLineText(parent, w.desc, x, y);
    // Moves onClick out of the options, so this has to stay behind every test of it.
    if (o.onClick) icon->addEventListener(kit::MouseEvent::MOUSE_UP, [fn = std::move(o.onClick)](kit::Event&) { fn(); });
    return icon;
}

// No icon sprite is made, so the backdrop is painted straight into parent's graphics and needs x
// and y in its coordinates.
void FollowerInfo::addNoEquipment(kit::Sprite& parent, const std::string& classWord, double x, double y) {
    Main::drawCore(parent.graphics(), {x + PAINT_CELL_OFFSET, y + PAINT_CELL_OFFSET, static_cast<double>(Main::SKILL_BG + PAINT_NO_TYPE)});
    auto q = TextLines::add(parent, x, y + PAINT_QUESTION_Y, "?", {.size = PAINT_BIG, .width = PAINT_ICON, .align = 1});
    q->alpha = PAINT_QUESTION_ALPHA;
    TextLines::add(parent, x + PAINT_NAME_X, y, "None");
    twoLineText(parent, "This follower cannot equip " + classWord + " weapons.", x, y);
}

// Runs from red at 0 to green at 1. A full bar has 192 * 0.5 = 96 red and 224 green in its top
// half; an empty one would have 288 red, which is why red is capped at 255.
FollowerInfo::BarColours FollowerInfo::hpColours(double f) {
    return {rgb(colourChannel(std::min(192 * (1.5 - f), 255.0)), colourChannel(224 * f), 0),
            rgb(colourChannel(std::min(128 * (1.5 - f), 255.0)), colourChannel(192 * f), 0)};
}

// The blue never drops below 30 percent, so a nearly empty bar can still be seen: the top half
// goes from about 77 to 255.
FollowerInfo::BarColours FollowerInfo::mpColours(double f) {
    double b = 0.3 + 0.7 * f;
    return {rgb(0, 0, colourChannel(255 * b)), rgb(0, 0, colourChannel(180 * b))};
}

// Red and green reach their caps when d is 1, at a fraction of about 0.58. Blue goes on rising, to
// about 95 in the top half of a full bar, which turns the yellow paler.
FollowerInfo::BarColours FollowerInfo::expColours(double f) {
    double d = 0.3 + 1.2 * f;
    int e = colourChannel(255 * d), l = colourChannel(200 * d);
    return {rgb(std::min(e, 255), std::min(e, 255), std::clamp(e / 4, 0, 255)),
            rgb(std::min(l, 200), std::min(l, 200), std::clamp(l / 4, 0, 255))};
}

// Paints the fill in two halves, then the black outline, then the band if wanted, and adds the
// text last so that it lies on top. The text is independent of the fraction, so the caller formats
// it.
void FollowerInfo::addBar(kit::DisplayObjectContainer& parent, double x, double y, int width, const std::string& text,
                          double fraction, BarColours c, bool band) {
    auto bar = std::make_shared<kit::Sprite>();
    auto& g = bar->graphics();
    // Out-of-range data (a pool of 0, more than the maximum) fills nothing or the whole bar.
    double filled = std::isfinite(fraction) ? std::clamp(width * fraction, 0.0, static_cast<double>(width)) : 0;
    if (filled > 0) {
        g.beginFill(c.top);
        g.drawRect(0, 0, filled, PAINT_HALF);
        g.endFill();
        g.beginFill(c.bottom);
        g.drawRect(0, PAINT_HALF, filled, PAINT_HALF);
        g.endFill();
    }
    g.beginFill(0x000000);
    drawRect(g, 0, 0, width, BAR_H);
    g.endFill();
    if (band) {
        // Under the centred figure only, so that the rest of the fill shows as it is.
        const int figureW = std::min(BAR_GLYPH_W * static_cast<int>(text.size()), width);
        g.beginFill(0x000000, BAR_FIGURE_BAND_ALPHA);
        g.drawRect((width - figureW) / 2, 0, figureW, BAR_H);
        g.endFill();
    }
    bar->x = x;
    bar->y = y;
    parent.addChild(bar);
    TextLines::add(parent, x, y, text, {.width = width, .align = 1});
}

// The fraction serves twice, for the length of the fill and for its colours. The same holds for
// the other two bars.
void FollowerInfo::addBarHP(kit::DisplayObjectContainer& p, double x, double y, int w, const std::string& t, double f) {
    addBar(p, x, y, w, t, f, hpColours(f));
}
void FollowerInfo::addBarMP(kit::DisplayObjectContainer& p, double x, double y, int w, const std::string& t, double f) {
    addBar(p, x, y, w, t, f, mpColours(f));
}
void FollowerInfo::addBarEXP(kit::DisplayObjectContainer& p, double x, double y, int w, const std::string& t,
                             double f) {
    // White figures do not read on the pale yellow of a nearly full bar.
    addBar(p, x, y, w, t, f, expColours(f), true);
}

// Draws a border one unit thick just outside the w by h box, so the bar's fill is not covered. It
// only adds shapes: the caller has to begin the fill before and end it after. The top and bottom
// strips include the corners and the side strips do not, so nothing overlaps.
void FollowerInfo::drawRect(kit::Graphics& g, int x, int y, int w, int h) {
    g.drawRect(x - 1, y - 1, w + 2, 1);
    g.drawRect(x - 1, y + h, w + 2, 1);
    g.drawRect(x - 1, y, 1, h);
    g.drawRect(x + w, y, 1, h);
}

std::string FollowerInfo::padZero(int n) { return (n <= 9 ? "0" : "") + std::to_string(n); }

}  // namespace ui
