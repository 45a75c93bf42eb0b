// The location pictures: a small scene of each terrain kind made of core-sheet cells by
// the pieces of the picture table, composed and rendered once a run, with the kind's
// live effects built anew each time.
#include <array>
#include <functional>

#include "effects/Lights.h"
#include "effects/Snow.h"
#include "effects/SyncLights.h"
#include "effects/Torch.h"
#include "effects/Waves.h"
#include "kit/BitmapData.h"
#include "map/MapLocation.h"
#include "shell/Fog.h"
#include "shell/Main.h"
#include "world/Drift.h"
#include "world/Tile.h"

namespace map {

namespace {
using List = std::vector<double>;

std::array<std::shared_ptr<kit::BitmapData>, MapLocation::TERRAIN_COUNT> thumbs;

// The terrain kinds with live effects.
constexpr int RUINS = 2, BEACH = 3, BOG = 5, TOMB = 6, TUNDRA = 7, VOLCANO = 8;

constexpr int WAVE_COLUMNS = 3;
constexpr int WAVE_HEIGHT = 32;
// The picture shows the scene from PICTURE_TOP pixels above its corner; it stands half a
// pixel right of and below its place.
constexpr int PICTURE_TOP = 30;
constexpr double PICTURE_SHIFT = 0.5, PICTURE_RISE = PICTURE_TOP - PICTURE_SHIFT, SKY_RISE = 20;
constexpr uint32_t THUMB_SKY_COLOUR = 0x74A0C0;
constexpr int SKY_BACK = 70;
constexpr int SKY_LIGHTS_IMAGE = 13;
constexpr double TORCH_X = 58.5, TORCH_Y = 27, FOG_STRENGTH = 0.5, GLOW_X = -24, GLOW_Y = -38;
// The sky's two blinking lights, over the island's cliff tiles of the picture table.
constexpr int SKY_LIGHT_UPPER = 80, SKY_LIGHT_LOWER = 81;
constexpr double SKY_LIGHTS_X = 16, SKY_LIGHT_UPPER_Y = 72, SKY_LIGHT_LOWER_Y = 104;

constexpr int CELL = 32, QUARTER = 16, QUARTERS_A_ROW = 2;
// The quarters of each tile of a road strip, in reading order: its two straight sides.
constexpr std::array<int, 4> PATH_QUARTERS{16, 21, 10, 15};
constexpr int PATH_ROWS = 3;

int tilePicture(int k) { return Main::getTile(k); }

// Four quarters of autotile slot a, two by two, from (x, y).
void addQuarters(List& l, double x, double y, int a, const std::array<int, 4>& quarters) {
    for (int i = 0; i < static_cast<int>(quarters.size()); ++i)
        MapLocation::drawTile(l, x + QUARTER * (i % QUARTERS_A_ROW), y + QUARTER * (i / QUARTERS_A_ROW),
                              Main::getAutoTile(a, quarters[i]));
}

// Appends the cells of one piece with the picture's corner at (x, y).
void addPiece(List& l, const ThumbPiece& p, double x, double y) {
    using M = MapLocation;
    using Kind = ThumbPiece::Kind;
    double px = x + p.x, py = y + p.y;
    switch (p.kind) {
    case Kind::Tile: M::drawTile(l, px, py, Main::getTile(p.tile)); break;
    case Kind::Floor: M::drawFloor(l, Main::getTile(p.tile), px, py, p.w, p.h); break;
    case Kind::Object: M::drawObject(l, p.w, p.h, Main::getTile(p.tile), px, py); break;
    case Kind::Path: M::drawPath(l, px, py, world::Tile::autotileSlot(p.tile)); break;
    case Kind::Quarters: addQuarters(l, px, py, world::Tile::autotileSlot(p.tile), p.quarters); break;
    }
}

std::shared_ptr<kit::BitmapData> thumbPicture(int t, int x, int y, int h) {
    if (!thumbs[t]) {
        kit::Sprite cells;
        Main::drawCore(cells.graphics(), MapLocation::thumbCells(t, x, y));
        auto bitmap = kit::BitmapData::create(MapLocation::THUMB_W, h, true, 0);
        bitmap->draw(cells, kit::Matrix::translation(-x, PICTURE_TOP - y));
        thumbs[t] = bitmap;
    }
    return thumbs[t];
}

int waterOf(int t) { return t == BEACH ? Waves::SEA : t == BOG ? Waves::BOG : Waves::VOLCANO; }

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
    back->x = x + PICTURE_SHIFT;
    back->y = y + PICTURE_SHIFT;
    target.addChildAt(back, 0);
    pic.y -= SKY_RISE;
    world::Drift::create(pic);
    auto lights = std::make_shared<SyncLights>(0.5, 0.2);
    Main::drawCore(lights->graphics(), {SKY_LIGHTS_X, SKY_LIGHT_UPPER_Y, double(tilePicture(SKY_LIGHT_UPPER)),
                                        SKY_LIGHTS_X, SKY_LIGHT_LOWER_Y, double(tilePicture(SKY_LIGHT_LOWER))});
    pic.addChild(lights);
    auto glow = std::make_shared<Lights>(SKY_LIGHTS_IMAGE, 0.35, Lights::Options{.speed = 0.125, .copies = 1, .ct = 12.0});
    glow->x = GLOW_X;
    glow->y = GLOW_Y;
    target.addChild(glow);
}

} // namespace

List MapLocation::thumbCells(int terrain, double x, double y) {
    List l;
    if (terrain < 0 || terrain >= TERRAIN_COUNT) return l;
    for (const ThumbPiece& p : thumb_pieces[terrain]) addPiece(l, p, x, y);
    return l;
}

void MapLocation::drawTile(List& list, double x, double y, int cell) { list.insert(list.end(), {x, y, double(cell)}); }

void MapLocation::drawFloor(List& list, int cell, double x, double y, int w, int h) {
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) drawTile(list, x + CELL * c, y + CELL * r, cell);
}

void MapLocation::drawObject(List& list, int w, int h, int cell, double x, double y) {
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) drawTile(list, x + CELL * c, y + CELL * r, cell + r * w + c);
}

void MapLocation::drawPath(List& list, double x, double y, int a) {
    for (int r = 0; r < PATH_ROWS; ++r) addQuarters(list, x, y + CELL * r, a, PATH_QUARTERS);
}

void MapLocation::forgetThumbs() { thumbs = {}; }

void MapLocation::drawLocation(int t, kit::Sprite& target, int x, int y) {
    if (t < 0 || t >= TERRAIN_COUNT) return;
    int h = t == SKY ? SKY_THUMB_H : THUMB_H;
    auto bitmap = thumbPicture(t, x, y, h);
    if (t == BEACH || t == BOG || t == VOLCANO) addWaves(t, target, x, y);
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
    case RUINS: target.addChild(std::make_shared<Torch>(x + TORCH_X, y + TORCH_Y)); break;
    case BOG:
    case TOMB: {
        auto fog = std::make_shared<Fog>(FOG_STRENGTH, THUMB_W, THUMB_W);
        fog->x = x;
        fog->y = y;
        target.addChild(fog);
        break;
    }
    case TUNDRA: {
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
