/*
 * Draws a row of water cells once per animation frame, each into its own sprite, and animates by
 * switching which sprite is visible. The constructor collects the draw lists through pushTile and
 * pushData; the stage listeners then run enter_frame, which follows Main::ct, so rows on the stage
 * change together.
 */
#include "effects/Waves.h"

#include "kit/Event.h"
#include "shell/Main.h"

namespace {

constexpr int PIECES_PER_BLOCK = 24;
constexpr double WAVE_CELL = 32, WAVE_HALF_CELL = 16, WAVE_CORNER = 0.5;
// The quarters of a water cell whose only different neighbour lies below it.
constexpr int WAVE_TOP_LEFT = 20, WAVE_TOP_RIGHT = 17, WAVE_BOTTOM_LEFT = 22, WAVE_BOTTOM_RIGHT = 19;

// Where Main::ct mod 48 switches the shown frame, and to which.
struct Switch {
    int at;
    int frame;
};
// The frames run 0, 1, 2, 1 for 12 counts each; frame 0 spans the wrap, from count 47 to 10.
constexpr Switch SWITCHES[] = {{11, 1}, {23, 2}, {35, 1}, {47, 0}};

} // namespace

// Read while a row is being built, so it must be set before that; a later change leaves existing
// rows as they are.
int Waves::firstAnimatedBlock = 0;

int Waves::firstPiece(int water) {
    return Main::AUTO_TILE_ST + (firstAnimatedBlock + FRAMES * water) * PIECES_PER_BLOCK;
}

// Appends one x, y, piece triple to every frame's list; the same quarter lies 24 pieces further on
// for each frame.
void Waves::pushData(double x, double y, int piece, FrameLists& lists) {
    for (int f = 0; f < FRAMES; ++f) {
        lists[f].push_back(x);
        lists[f].push_back(y);
        lists[f].push_back(piece + PIECES_PER_BLOCK * f);
    }
}

// Takes x and y in cells and covers the cell with four 16-pixel quarters: column 2 has them at
// 64.5 and 80.5.
void Waves::pushTile(int water, double x, double y, FrameLists& lists) {
    const int b = firstPiece(water);
    const double left = WAVE_CELL * x + WAVE_CORNER, top = WAVE_CELL * y + WAVE_CORNER;
    pushData(left, top, b + WAVE_TOP_LEFT, lists);
    pushData(left + WAVE_HALF_CELL, top, b + WAVE_TOP_RIGHT, lists);
    pushData(left, top + WAVE_HALF_CELL, b + WAVE_BOTTOM_LEFT, lists);
    pushData(left + WAVE_HALF_CELL, top + WAVE_HALF_CELL, b + WAVE_BOTTOM_RIGHT, lists);
}

Waves::Waves(int columns, int water) {
    FrameLists lists;
    for (int i = 0; i < columns; ++i) pushTile(water, i, 0, lists);
    for (int f = 0; f < FRAMES; ++f) {
        anim[f] = std::make_shared<kit::Sprite>();
        Main::drawCore(anim[f]->graphics(), lists[f]);
        anim[f]->visible = f == 0;
        addChild(anim[f]);
    }
    addEventListener(kit::Event::ADDED_TO_STAGE, this, &Waves::init);
    addEventListener(kit::Event::REMOVED_FROM_STAGE, this, &Waves::destroy);
}

int Waves::shownFrame() const {
    for (int f = 0; f < FRAMES; ++f)
        if (anim[f]->visible) return f;
    return 0;
}

void Waves::init(kit::Event& e) {
    destroy(e);
    addEventListener(kit::Event::ENTER_FRAME, this, &Waves::enter_frame);
}

void Waves::destroy(kit::Event&) { removeEventListener(kit::Event::ENTER_FRAME, this, &Waves::enter_frame); }

void Waves::enter_frame(kit::Event&) {
    const int c = Main::ct % CYCLE;
    // Between switch counts no entry matches and the shown frame stays, so a row back on the stage
    // keeps its old frame until the next switch.
    for (const auto& s : SWITCHES) {
        if (c != s.at) continue;
        for (int f = 0; f < FRAMES; ++f) anim[f]->visible = f == s.frame;
    }
}
