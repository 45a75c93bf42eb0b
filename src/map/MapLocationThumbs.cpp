// The location pictures: a small scene of each terrain kind made of core-sheet cells,
// composed and rendered once a run, with the kind's live effects built anew each time.
#include <array>
#include <functional>

#include "Fog.h"
#include "Lights.h"
#include "Main.h"
#include "Snow.h"
#include "SyncLights.h"
#include "Torch.h"
#include "Waves.h"
#include "kit/BitmapData.h"
#include "map/MapLocation.h"
#include "world/Drift.h"
#include "world/Tile.h"

namespace map {

namespace {
using List = std::vector<double>;

std::array<std::shared_ptr<kit::BitmapData>, MapLocation::TERRAIN_COUNT> thumbs;

constexpr int WAVE_COLUMNS = 3;
constexpr int WAVE_HEIGHT = 32;
constexpr double PICTURE_SHIFT = 0.5, PICTURE_RISE = 29.5, SKY_RISE = 20;
constexpr uint32_t THUMB_SKY_COLOUR = 0x74A0C0;
constexpr int SKY_BACK = 70;
constexpr int SKY_LIGHTS_IMAGE = 13;

int tilePicture(int k) { return Main::getTile(k); }
int upperTile(int k) { return Main::getTile(world::Tile::UPPER_ST + k); }
int autoTile(int a, int q) { return Main::getAutoTile(a, q); }
int bridgeNext(int q) {
    return Main::getAutoTile(
        3 * world::Tile::AUTOTILE_UPPER_ST - world::Tile::AUTOTILE_ST - 2 * world::Tile::AUTOTILE_ANIM_ST + 1, q);
}

void quarters(List& l, int a, std::array<int, 4> q, std::array<double, 8> at) {
    for (int i = 0; i < 4; ++i) MapLocation::drawTile(l, at[2 * i], at[2 * i + 1], autoTile(a, q[i]));
}

// The cells of each terrain's picture relative to (x, y).
List recipe(int t, double x, double y) {
    using M = MapLocation;
    List l;
    switch (t) {
    case 0:
        M::drawFloor(l, tilePicture(0), x, y, 1, 3);
        M::drawFloor(l, tilePicture(0), x + 64, y, 1, 3);
        M::drawPath(l, x + 32, y, 2);
        M::drawTile(l, x, y + 32, upperTile(38));
        M::drawTile(l, x + 32, y + 32, upperTile(45));
        M::drawTile(l, x + 64, y + 32, upperTile(38));
        M::drawObject(l, 1, 2, upperTile(10), x, y - 26);
        break;
    case 1:
    case 10: {
        bool crystal = t == 10;
        M::drawFloor(l, tilePicture(1), x, y);
        M::drawTile(l, x - 6, y + 38, upperTile(crystal ? 52 : 51));
        M::drawTile(l, x + 26, y - 10, upperTile(48));
        M::drawTile(l, x + 26, y + 22, upperTile(crystal ? 53 : 49));
        M::drawObject(l, 1, 2, upperTile(crystal ? 58 : 56), x - 6, y - 26);
        M::drawObject(l, 1, 2, upperTile(crystal ? 58 : 56), x + 58, y + 6);
        break;
    }
    case 2:
        M::drawTile(l, x - 21, y + 32, tilePicture(27));
        M::drawTile(l, x + 43, y + 32, tilePicture(25));
        M::drawTile(l, x - 21, y + 64, tilePicture(28));
        M::drawTile(l, x + 43, y + 64, tilePicture(26));
        M::drawTile(l, x + 11, y, tilePicture(20));
        M::drawTile(l, x + 11, y + 32, tilePicture(22));
        M::drawTile(l, x + 11, y + 64, tilePicture(21));
        M::drawTile(l, x - 21, y + 32, upperTile(98));
        quarters(l, 12, {12, 13, 22, 23}, {x - 21, y, x - 5, y, x - 21, y + 16, x - 5, y + 16});
        quarters(l, 12, {8, 9, 18, 19}, {x + 43, y, x + 59, y, x + 43, y + 16, x + 59, y + 16});
        M::drawObject(l, 1, 2, upperTile(81), x + 11, y - 36);
        break;
    case 3:
        M::drawFloor(l, tilePicture(47), x, y + 32, 3, 2);
        M::drawObject(l, 2, 3, upperTile(100), x + 6, y - 26);
        break;
    case 4:
        M::drawFloor(l, tilePicture(0), x, y);
        M::drawObject(l, 2, 2, upperTile(28), x - 8, y - 26);
        M::drawObject(l, 2, 2, upperTile(28), x - 40, y + 6);
        M::drawObject(l, 2, 2, upperTile(20), x + 23, y + 6);
        M::drawObject(l, 2, 1, upperTile(24), x - 8, y + 38);
        break;
    case 5:
        M::drawFloor(l, tilePicture(0), x, y + 32, 3, 2);
        M::drawObject(l, 2, 1, upperTile(14), x + 16, y + 32);
        M::drawTile(l, x, y, upperTile(2));
        break;
    case 6:
        M::drawFloor(l, tilePicture(1), x, y, 1, 3);
        M::drawFloor(l, tilePicture(1), x + 64, y, 1, 3);
        M::drawPath(l, x + 32, y, 11);
        M::drawTile(l, x, y, upperTile(55));
        M::drawObject(l, 3, 3, upperTile(87), x - 48, y + 16);
        break;
    case 7:
        M::drawFloor(l, tilePicture(61), x, y);
        for (int i = 0; i < 3; ++i) {
            double xi = x + 32 * i;
            quarters(l, 21, {12, 9, 14, 11}, {xi, y + 38, xi + 16, y + 38, xi, y + 54, xi + 16, y + 54});
        }
        M::drawObject(l, 2, 2, upperTile(127), x - 8, y - 26);
        M::drawObject(l, 2, 1, upperTile(117), x + 16, y + 38);
        break;
    case 8:
        M::drawFloor(l, tilePicture(45), x, y + 32, 3, 2);
        M::drawTile(l, x + 32, y + 32, tilePicture(46));
        M::drawObject(l, 1, 2, upperTile(60), x + 8, y - 26);
        M::drawTile(l, x - 6, y + 40, upperTile(48));
        break;
    case 9:
        M::drawTile(l, x + 16, y + 42, tilePicture(72));
        M::drawTile(l, x + 16, y + 74, tilePicture(73));
        quarters(l, 22, {0, 1, 2, 3}, {x + 16, y + 10, x + 32, y + 10, x + 16, y + 26, x + 32, y + 26});
        M::drawTile(l, x + 16, y + 2, upperTile(76));
        M::drawTile(l, x + 16, y - 30, upperTile(75));
        for (auto [q, dx, dy] : std::array<std::array<int, 3>, 4>{{{8, 48, 10}, {9, 64, 10}, {18, 48, 26}, {19, 64, 26}}})
            M::drawTile(l, x + dx, y + dy, bridgeNext(q));
        break;
    default: break;
    }
    return l;
}

std::shared_ptr<kit::BitmapData> thumbPicture(int t, int x, int y, int h) {
    if (!thumbs[t]) {
        kit::Sprite cells;
        Main::drawCore(cells.graphics(), recipe(t, x, y));
        auto bitmap = kit::BitmapData::create(MapLocation::THUMB_W, h, true, 0);
        bitmap->draw(cells, kit::Matrix::translation(-x, 30 - y));
        thumbs[t] = bitmap;
    }
    return thumbs[t];
}

int waterOf(int t) { return t == 3 ? Waves::SEA : t == 5 ? Waves::BOG : Waves::VOLCANO; }

// Shows only the part of shown that lies in the rectangle (x, y, w, h) of target; the
// clip belongs to target, so it stays in place while shown moves.
void clipTo(kit::Sprite& target, kit::DisplayObject& shown, double x, double y, double w, double h) {
    auto mask = std::make_shared<kit::Sprite>();
    mask->graphics().beginFill(0x000000);
    mask->graphics().drawRect(x, y, w, h);
    mask->graphics().endFill();
    target.addChild(mask);
    shown.setMask(mask);
}

// Three columns of water under the picture, clipped to the picture's width (the third
// column would reach past it, over the window).
void addWaves(int t, kit::Sprite& target, int x, int y) {
    auto waves = std::make_shared<Waves>(WAVE_COLUMNS, waterOf(t));
    waves->x = x;
    waves->y = y;
    target.addChild(waves);
    clipTo(target, *waves, x, y, MapLocation::THUMB_W, WAVE_HEIGHT);
}

void addSky(kit::Sprite& target, kit::Sprite& pic, int x, int y) {
    auto back = std::make_shared<kit::Sprite>();
    back->graphics().beginFill(THUMB_SKY_COLOUR, 1);
    back->graphics().drawRect(0, 0, SKY_BACK, SKY_BACK);
    back->graphics().endFill();
    back->addChild(std::make_shared<Fog>(1.0, SKY_BACK, SKY_BACK));
    back->x = x + 0.5;
    back->y = y + 0.5;
    target.addChildAt(back, 0);
    pic.y -= SKY_RISE;
    world::Drift::create(pic);
    auto lights = std::make_shared<SyncLights>(0.5, 0.2);
    Main::drawCore(lights->graphics(), {16, 72, double(tilePicture(80)), 16, 104, double(tilePicture(81))});
    pic.addChild(lights);
    auto glow = std::make_shared<Lights>(SKY_LIGHTS_IMAGE, 0.35, Lights::Options{.speed = 0.125, .copies = 1, .ct = 12.0});
    glow->x = -24;
    glow->y = -38;
    target.addChild(glow);
}

} // namespace

void MapLocation::drawTile(List& list, double x, double y, int cell) { list.insert(list.end(), {x, y, double(cell)}); }

void MapLocation::drawFloor(List& list, int cell, double x, double y, int w, int h) {
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) drawTile(list, x + 32 * c, y + 32 * r, cell);
}

void MapLocation::drawObject(List& list, int w, int h, int cell, double x, double y) {
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) drawTile(list, x + 32 * c, y + 32 * r, cell + r * w + c);
}

void MapLocation::drawPath(List& list, double x, double y, int a) {
    for (int r = 0; r <= 64; r += 32) {
        drawTile(list, x, y + r, Main::getAutoTile(a, 16));
        drawTile(list, x + 16, y + r, Main::getAutoTile(a, 21));
        drawTile(list, x, y + r + 16, Main::getAutoTile(a, 10));
        drawTile(list, x + 16, y + r + 16, Main::getAutoTile(a, 15));
    }
}

void MapLocation::forgetThumbs() { thumbs = {}; }

void MapLocation::drawLocation(int t, kit::Sprite& target, int x, int y) {
    if (t < 0 || t >= TERRAIN_COUNT) return;
    int h = t == SKY ? SKY_THUMB_H : THUMB_H;
    auto bitmap = thumbPicture(t, x, y, h);
    if (t == 3 || t == 5 || t == 8) addWaves(t, target, x, y);
    auto pic = std::make_shared<kit::Sprite>();
    pic->graphics().beginBitmapFill(bitmap, {}, true);
    pic->graphics().drawRect(0, 0, THUMB_W, h);
    pic->graphics().endFill();
    pic->x = x + PICTURE_SHIFT;
    pic->y = y - PICTURE_RISE;
    target.addChild(pic);
    // The tall objects of the scene (the field's pine, the pillars, the crowns) rise above
    // its first row: the picture keeps inside its framed box, not over the frame and the
    // window's edge.
    clipTo(target, *pic, x, y, THUMB_W, THUMB_W);
    switch (t) {
    case 2: target.addChild(std::make_shared<Torch>(x + 58.5, y + 27)); break;
    case 5:
    case 6: {
        auto fog = std::make_shared<Fog>(0.5, THUMB_W, THUMB_W);
        fog->x = x;
        fog->y = y;
        target.addChild(fog);
        break;
    }
    case 7: {
        auto snow = std::make_shared<Snow>(THUMB_W, THUMB_W, Snow::Options{.power = 1, .num_flakes = 10});
        snow->x = x;
        snow->y = y;
        target.addChild(snow);
        break;
    }
    case SKY: addSky(target, *pic, x, y); break;
    default: break;
    }
}

} // namespace map
