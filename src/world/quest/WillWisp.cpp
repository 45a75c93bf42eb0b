/*
 * Moves a guiding light ahead of the party along a walkable route to the goal. Each frame, lead
 * looks up the route again if the leader has changed cell, decides whether the present stop still
 * serves, and has chooseStop lay a new trail if not; glide then uses up that trail and place turns
 * the position into sprite coordinates. The logical position stays in whole pixels in curx and
 * cury, while the bob affects only the drawn y. Only position and waypoints are saved; route and
 * trail are worked out afresh.
 */
#include "world/quest/WillWisp.h"

#include <algorithm>
#include <cmath>

#include "kit/Stage.h"
#include "shell/Main.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/MiniMap.h"
#include "world/TilePixels.h"
#include "world/quest/GuideRoute.h"

namespace world::quest {

namespace {
constexpr double WISP_PICTURE_OFFSET = -16;
constexpr int PICTURE_HALF = 16;

int cellCentre(int cell) { return cell * CELL + HALF_CELL; }
// Dividing as double and flooring puts pixel -1 in cell -1; integer division would put it in cell
// 0.
int cellOfPixel(int pixel) { return static_cast<int>(std::floor(static_cast<double>(pixel) / CELL)); }
} // namespace

WillWisp::WillWisp(int x, int y, std::vector<int> waypointsIn)
    : kit::StageSprite({.frames = true}), curx(x), cury(y), endX(x), endY(y), waypoints(std::move(waypointsIn)) {
    // Taps pass through the wisp to the map below, which is how a tap on it walks the party there.
    mouseEnabled = false;
    Main::drawCore(graphics(), {WISP_PICTURE_OFFSET, WISP_PICTURE_OFFSET, double(Main::getCustomFollowerImage(3))});
    place();
}

WillWisp::Cell WillWisp::goal() const {
    if (target) return *target;
    if (waypoints.size() < 2) return {-1, -1};
    return {waypoints[0], waypoints[1]};
}

WillWisp::Cell WillWisp::stop() const { return {cellOfPixel(endX), cellOfPixel(endY)}; }

void WillWisp::enter_frame(kit::Event&) {
    if (Main::menus.empty() && Main::isArea())
        if (auto* view = dynamic_cast<AreaRenderer*>(parent())) lead(*view);
    ++ct;
    place();
}

void WillWisp::lead(AreaRenderer& view) {
    Followers* party = view.party();
    if (party && view.area) {
        const Cell at{party->tileX(), party->tileY()};
        // The search runs only when the leader enters another cell, not every frame. wayFrom_
        // starts at (-1, -1), so the first frame on the map searches too.
        if (at != wayFrom_) {
            way_ = GuideRoute::find(*view.area, at, goal());
            wayFrom_ = at;
        }
        if (!way_.empty()) {
            const int i = stopOnWay(), last = static_cast<int>(way_.size()) - 1;
            // With the present constants a stop 3 to 7 steps ahead is kept. At 2 steps the leader
            // has caught up, and beyond 7 it has strayed too far; either way a new stop is chosen
            // about 5 ahead. The last cell of the way is kept even when the leader is next to it.
            const bool keep = i >= 0 && inSight(view, endX, endY) && (i == last || (i > NEAR && i <= LEAD + SLACK));
            if (!keep) chooseStop(view);
        }
    }
    glide();
}

int WillWisp::stopOnWay() const {
    const Cell s = stop();
    const int reach = std::min(static_cast<int>(way_.size()), LEAD + SLACK + 1);
    for (int i = 0; i < reach; ++i)
        if (way_[static_cast<size_t>(i)] == s) return i;
    return -1;
}

void WillWisp::chooseStop(AreaRenderer& view) {
    // The stop is drawn back towards the leader until it is in sight, but no nearer than one step,
    // which is accepted even out of sight. A way of a single cell gives k = 0.
    int k = std::min(LEAD, static_cast<int>(way_.size()) - 1);
    while (k > 1 && !inSight(view, cellCentre(way_[static_cast<size_t>(k)].first), cellCentre(way_[static_cast<size_t>(k)].second))) --k;
    // Out of sight, it comes in from the leader's cell rather than across the map.
    if (!inSight(view, curx, cury)) {
        curx = cellCentre(way_.front().first);
        cury = cellCentre(way_.front().second);
    }
    const Cell here{cellOfPixel(curx), cellOfPixel(cury)};
    // If the wisp is already on the way before the stop, it follows the cells from there: at index
    // 2 with k = 5 the trail is 3, 4, 5. Otherwise it makes straight for the stop. The trail thus
    // holds at least one point, which back() below relies on.
    const auto on = std::find(way_.begin(), way_.begin() + k, here);
    trail_.clear();
    for (auto it = on == way_.begin() + k ? way_.begin() + k : on + 1; it != way_.begin() + k + 1; ++it)
        trail_.emplace_back(cellCentre(it->first), cellCentre(it->second));
    endX = trail_.back().first;
    endY = trail_.back().second;
}

void WillWisp::glide() {
    // Movement left over at one point is spent on the next, so speed stays even round corners: a
    // point 3 pixels away leaves 5 for the following one. A distance of 0 is used up by the first
    // branch and never reaches the division.
    double budget = PIXELS_PER_FRAME;
    while (budget > 0 && !trail_.empty()) {
        const auto [tx, ty] = trail_.front();
        const double d = std::hypot(tx - curx, ty - cury);
        if (d <= budget) {
            curx = tx;
            cury = ty;
            budget -= d;
            trail_.erase(trail_.begin());
            continue;
        }
        curx += static_cast<int>(std::lround((tx - curx) * budget / d));
        cury += static_cast<int>(std::lround((ty - cury) * budget / d));
        budget = 0;
    }
}

bool WillWisp::inSight(AreaRenderer& view, int px, int py) const {
    kit::Stage* stage = view.stage();
    if (!stage) return true;
    // The box is the picture around the point, with its top raised by BOB_HEIGHT so that the bob
    // cannot carry it off the screen.
    const kit::Point a = view.localToGlobal({double(px - PICTURE_HALF), py - PICTURE_HALF - BOB_HEIGHT});
    const kit::Point b = view.localToGlobal({double(px + PICTURE_HALF), double(py + PICTURE_HALF)});
    if (a.x < 0 || a.y < 0 || b.x > stage->stageWidth() || b.y > stage->stageHeight()) return false;
    if (!view.minimap || !view.minimap->stage()) return true;
    const kit::Rectangle m = view.minimap->getBounds(stage);
    // The two boxes are apart if one lies wholly to the left, right, above or below the other;
    // touching edges count as apart.
    return b.x <= m.x || a.x >= m.right() || b.y <= m.y || a.y >= m.bottom();
}

void WillWisp::place() {
    x = curx;
    // The offset runs from -2.5 at ct = 0 to 0 at ct = 8 and back, so the wisp only rises above
    // its logical position.
    y = cury + std::abs((ct % BOB_PERIOD) * (1.0 / BOB_PERIOD) - 0.5) * -BOB_HEIGHT;
}

void WillWisp::write(kit::ByteArray& out) const {
    out.writeInt(curx);
    out.writeInt(cury);
    // Past the one-byte count the record would no longer read back: keep the first pairs,
    // the goal's among them.
    int n = std::min(static_cast<int>(waypoints.size()), MAX_VALUES);
    // The count is of values, not pairs, and each coordinate is stored in one byte, so cells must
    // lie in 0 to 255.
    out.writeByte(n);
    for (int i = 0; i < n; ++i) out.writeByte(waypoints[static_cast<size_t>(i)] & 0xFF);
}

std::shared_ptr<WillWisp> WillWisp::read(kit::ByteArray& in) {
    // The fields are read in separate statements because C++ does not fix the order in which
    // function arguments are evaluated.
    int x = in.readInt();
    int y = in.readInt();
    int n = in.readUnsignedByte();
    std::vector<int> list(n);
    for (auto& v : list) v = in.readUnsignedByte();
    return std::make_shared<WillWisp>(x, y, std::move(list));
}

} // namespace world::quest
