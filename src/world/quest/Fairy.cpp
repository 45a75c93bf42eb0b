/*
 * Steps a whole-pixel position toward the party's leader each frame and derives the sprite's place
 * from it, adding the bob only at the end so that it never builds up in the position.
 */
#include "world/quest/Fairy.h"

#include <cmath>
#include <cstdlib>

#include "kit/DisplayObjectContainer.h"
#include "model/Book.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "world/Followers.h"
#include "world/TilePixels.h"

namespace world::quest {

namespace {
constexpr double FAIRY_PICTURE_OFFSET = -15.5;
} // namespace

std::shared_ptr<Fairy> Fairy::create(Followers& followers, int x, int y, int variant) {
    auto fairy = std::make_shared<Fairy>(followers, x, y, variant);
    if (auto* holder = followers.parent()) holder->addChild(fairy);
    return fairy;
}

Fairy::Fairy(Followers& followersIn, int x, int y, int variant)
    : kit::StageSprite({.frames = true}),
      followers(followersIn.sharedAs<Followers>()),
      curx(x * CELL + HALF_CELL),
      cury(y * CELL + HALF_CELL) {
    mouseEnabled = false;
    int picture = Main::ITEM_ST + static_cast<int>(Item::list.size() + Book::list.size()) + FIRST_PICTURE + variant;
    Main::drawCore(graphics(), {FAIRY_PICTURE_OFFSET, FAIRY_PICTURE_OFFSET, double(picture)});
}

// Snaps to the target when less than a step away, so it cannot overshoot and jitter: with step 4,
// 10 toward 13 gives 13.
int Fairy::approach(int from, int to, int step) {
    if (std::abs(from - to) < step) return to;
    return from < to ? from + step : from - step;
}

void Fairy::enter_frame(kit::Event&) {
    auto party = followers.lock();
    // The leader is the last child. With no party the fairy bobs on the spot.
    if (party && party->numChildren() > 0) {
        auto* leader = party->getChildAt(party->numChildren() - 1);
        int tx = static_cast<int>(std::floor(leader->x)) - CELL;
        int ty = static_cast<int>(std::floor(leader->y)) - CELL;
        int step = Main::menus.empty() ? STEP : PAUSED_STEP;
        curx = approach(curx, tx, step);
        cury = approach(cury, ty, step);
    }
    ++ct;
    x = curx;
    // The lift is 2.5 pixels at count 0, none at 8, and 2.5 again at 16.
    y = cury - BOB_HEIGHT * std::abs(double(ct % BOB_PERIOD) / BOB_PERIOD - 0.5);
}

} // namespace world::quest
