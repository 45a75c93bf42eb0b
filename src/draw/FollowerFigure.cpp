#include "draw/FollowerFigure.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kit/DisplayObject.h"
#include "kit/Graphics.h"
#include "model/CustomFollower.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "ui/Text.h"

namespace {

constexpr int LEVEL_SIZE = 10, LEVEL_SIZE_SMALL = 5;
constexpr uint32_t PLATE = 0x000000, PLATE_REFUSING = 0xC00000;
constexpr double PLATE_ALPHA = 0.6, PLATE_BORDER = 1;

std::string padTwo(int n) { return (n <= 9 ? "0" : "") + std::to_string(n); }

void fillBar(kit::Graphics& g, uint32_t color, double x, double y, double w, double h) {
    g.beginFill(color, 1);
    g.drawRect(x, y, w, h);
    g.endFill();
}

uint32_t packRgb(int r, int g, int b) { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }

} // namespace

void FollowerFigure::_drawCore(kit::Graphics& g, const std::vector<double>& list, bool mirrored) {
    if (!mirrored) {
        Main::drawCore(g, list);
        return;
    }
    for (size_t t = 0; t + 2 < list.size(); t += 3)
        Main::drawCoreRev(g, list[t], list[t + 1], static_cast<int>(std::floor(list[t + 2])));
}

std::string FollowerFigure::levelLabel(int level) { return "L" + padTwo(level + 1); }

int FollowerFigure::levelSize() { return Main::scale >= 2 ? LEVEL_SIZE_SMALL : LEVEL_SIZE; }

int FollowerFigure::barWidth(double fraction, int width) {
    return static_cast<int>(std::floor(width * fraction + 0.5));
}

void FollowerFigure::drawHitPoints(kit::Graphics& g, double x, double y, int width, double h) {
    const int hw = barWidth(h, width);
    fillBar(g, 0x000000, x + hw + 0.5, y + 0.5, width - hw, 2);
    fillBar(g, packRgb(std::min(255, barWidth(1.5 - h, 192)), barWidth(h, 224), 0), x + 0.5, y + 0.5, hw, 1);
    fillBar(g, packRgb(std::min(255, barWidth(1.5 - h, 128)), barWidth(h, 192), 0), x + 0.5, y + 1.5, hw, 1);
}

void FollowerFigure::drawLowerBar(kit::Graphics& g, double x, double y, int width, double f, bool conversion) {
    // The conversion bar is the white bar the tutorial speaks of from the first cast that
    // takes: a pixel at least, and never the dim grey of a short bar, which the field
    // behind would swallow. The mana bar brightens as it fills.
    const int w = lowerBarWidth(f, width, conversion);
    fillBar(g, 0x000000, x + w + 0.5, y + 2.5, width - w, 2);
    const double r = conversion ? 1 : 0.3 + 0.7 * f;
    const int top = barWidth(r, 255), bottom = barWidth(r, 180);
    fillBar(g, conversion ? packRgb(top, top, top) : packRgb(0, top / 2, top), x + 0.5, y + 2.5, w, 1);
    fillBar(g, conversion ? packRgb(bottom, bottom, bottom) : packRgb(0, bottom / 2, bottom), x + 0.5, y + 3.5, w, 1);
}

int FollowerFigure::lowerBarWidth(double f, int width, bool conversion) {
    return conversion && f > 0 ? std::max(1, barWidth(f, width)) : barWidth(f, width);
}

void FollowerFigure::drawFollower(kit::Graphics& g, const Follower& f, int x, int y, bool mirrored) {
    const FollowerType& k = *f.orig_type;
    std::vector<double> list;
    if (k.image)
        CustomFollower::drawCustom(x + 0.5, y + 3.5, list, k.image->bottom, k.image->top);
    else
        list = {x + 0.5, y + 3.5, double(Main::FOLLOWER_ST + k.id)};
    _drawCore(g, list, mirrored);
    constexpr int MENU_BAR_W = 30;
    drawHitPoints(g, x + 1, y, MENU_BAR_W, f.hp() / f.max_hp());
    if (f.max_mp > 0) drawLowerBar(g, x + 1, y, MENU_BAR_W, double(f.mp) / f.max_mp, false);
    // The label at the battle's size, about the centre and on the foot of the full-size
    // label (x + 3 to x + 33, down to y + 35): at full size the labels of figures side by
    // side run together.
    const int n = f.level + 1, size = levelSize();
    constexpr int GLYPH_L = 'L' - 33, GLYPH_0 = '0' - 33, LABEL_CENTRE = 18, LABEL_FOOT = 35;
    const double left = x + std::ceil(LABEL_CENTRE - LEVEL_CHARS * size / 2.0), top = y + LABEL_FOOT - size;
    // A plate under the label keeps its white legible on any picture (a white robe); a
    // follower above its deity's level, which will not fight for it, has a red one.
    g.beginFill(f.refusesToFight() ? PLATE_REFUSING : PLATE, PLATE_ALPHA);
    g.drawRect(left - PLATE_BORDER, top - PLATE_BORDER, LEVEL_CHARS * size + 2 * PLATE_BORDER, size + 2 * PLATE_BORDER);
    g.endFill();
    ui::Text::drawOnTopSize(g,
                            {left, top, double(GLYPH_L), left + size, top, double(GLYPH_0 + n / 10), left + 2.0 * size,
                             top, double(GLYPH_0 + n % 10)},
                            size);
}

bool FollowerFigure::containsPoint(const kit::DisplayObject& sprite, double x, double y) {
    auto p = sprite.globalToLocal({x, y});
    return p.x >= -HALF && p.x <= HALF && p.y >= -HALF && p.y <= HALF;
}
