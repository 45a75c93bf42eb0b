#include "world/quest/WillWisp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "shell/Main.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/TilePixels.h"

namespace world::quest {

namespace {
constexpr double PIXELS_PER_FRAME = 4;
constexpr double WISP_PICTURE_OFFSET = -16;

int cellCentre(int cell) { return cell * CELL + HALF_CELL; }
} // namespace

WillWisp::WillWisp(int x, int y, std::vector<int> waypointsIn)
    : kit::StageSprite({.frames = true}), curx(x), cury(y), waypoints(std::move(waypointsIn)) {
    mouseEnabled = false;
    Main::drawCore(graphics(), {WISP_PICTURE_OFFSET, WISP_PICTURE_OFFSET, double(Main::getCustomFollowerImage(3))});
    targetLastPair();
    place();
}

void WillWisp::targetLastPair() {
    int n = static_cast<int>(waypoints.size());
    int x = n >= 2 ? waypoints[n - 2] : 0;
    int y = n >= 1 ? waypoints[n - 1] : 0;
    startGlide(x, y);
}

void WillWisp::setEnd(int x, int y) { startGlide(x, y); }

void WillWisp::startGlide(int x, int y) {
    endX = cellCentre(x);
    endY = cellCentre(y);
    restartGlide();
}

void WillWisp::restartGlide() {
    stX = curx;
    stY = cury;
    interp = 0;
    total = static_cast<int>(std::floor(std::sqrt(square(endX - stX) + square(endY - stY)) / PIXELS_PER_FRAME + 0.5));
}

void WillWisp::enter_frame(kit::Event&) {
    if (Main::menus.empty() && Main::isArea()) {
        if (outOfSight())
            comeBack();
        else if (interp < total)
            glide();
        else
            waitForParty();
    }
    ++ct;
    place();
}

void WillWisp::glide() {
    const int next = interp + 1;
    const int x = static_cast<int>(std::floor(stX + double((endX - stX) * next) / total + 0.5));
    const int y = static_cast<int>(std::floor(stY + double((endY - stY) * next) / total + 0.5));
    if (strays(x, y)) return;
    interp = next;
    curx = x;
    cury = y;
}

void WillWisp::waitForParty() {
    curx = endX;
    cury = endY;
    if (waypoints.size() <= 2) return;
    auto* first = leader();
    if (!first || square(first->x - curx) + square(first->y - cury) >= NEAR_SQUARED) return;
    waypoints.resize(waypoints.size() - 2);
    targetLastPair();
}

kit::DisplayObject* WillWisp::leader() {
    Followers* party = Main::getArea().party();
    return party && party->numChildren() > 0 ? party->getChildAt(party->numChildren() - 1) : nullptr;
}

bool WillWisp::outOfSight() const {
    auto* first = leader();
    return first && square(first->x - curx) + square(first->y - cury) >= square(SIGHT);
}

void WillWisp::comeBack() {
    auto* first = leader();
    const double dx = first->x - curx, dy = first->y - cury;
    const double away = std::sqrt(square(dx) + square(dy));
    curx = static_cast<int>(std::floor(curx + dx * PIXELS_PER_FRAME / away + 0.5));
    cury = static_cast<int>(std::floor(cury + dy * PIXELS_PER_FRAME / away + 0.5));
    restartGlide();
}

bool WillWisp::strays(int x, int y) const {
    auto* first = leader();
    if (!first) return false;
    const double after = square(first->x - x) + square(first->y - y);
    return after >= square(SIGHT) && after > square(first->x - curx) + square(first->y - cury);
}

void WillWisp::place() {
    x = curx;
    y = cury + std::abs((ct % BOB_PERIOD) * (1.0 / BOB_PERIOD) - 0.5) * -BOB_HEIGHT;
}

void WillWisp::write(kit::ByteArray& out) const {
    out.writeInt(curx);
    out.writeInt(cury);
    // Past the one-byte count the record would no longer read back: keep the nearest pairs.
    int n = std::min(static_cast<int>(waypoints.size()), MAX_VALUES);
    out.writeByte(n);
    for (auto it = waypoints.end() - n; it != waypoints.end(); ++it) out.writeByte(*it & 0xFF);
}

std::shared_ptr<WillWisp> WillWisp::read(kit::ByteArray& in) {
    int x = in.readInt();
    int y = in.readInt();
    int n = in.readUnsignedByte();
    std::vector<int> list(n);
    for (auto& v : list) v = in.readUnsignedByte();
    return std::make_shared<WillWisp>(x, y, std::move(list));
}

} // namespace world::quest
