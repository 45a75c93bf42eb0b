/*
 * Shows the explored surroundings of a moving centre and opens a map of the whole area when
 * clicked. Each update first uncovers the map cells around a newly entered cell, then has the
 * small bitmap redrawn from the area, so fresh cells appear at once. The area itself holds what
 * has been explored; this object remembers only the last centre, to skip needless work. A press
 * and a nearby release together make a click, which refreshes a second, full-size bitmap and hands
 * it to the viewer.
 */
#include "world/MiniMap.h"

#include <cmath>

#include "kit/MouseEvent.h"
#include "shell/Main.h"
#include "ui/Frame.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/MapViewer.h"
#include "world/MiniMapBitmap.h"
#include "world/TilePixels.h"

namespace world {

namespace {
constexpr int VIEW_PIXELS = MiniMap::SIZE * MiniMapBitmap::CELL;
constexpr int FRAME_INSET = 3;
// Rounds down where integer division would round towards zero: -1 / 3 gives -1, not 0. The
// starting lastX and lastY of -1 thus count as another cell, and a first update in cell (0, 0)
// still explores.
int floorDiv(int a, int b) { return static_cast<int>(std::floor(static_cast<double>(a) / b)); }
} // namespace

MiniMap::MiniMap() : small(std::make_shared<MiniMapBitmap>(SIZE, SIZE)) {
    x = SCREEN_X;
    y = SCREEN_Y;
    addEventListener(kit::MouseEvent::MOUSE_DOWN, this, &MiniMap::mouse_down);
    addEventListener(kit::MouseEvent::MOUSE_UP, this, &MiniMap::mouse_up);
}

MiniMap::~MiniMap() = default;

void MiniMap::visit(Area& area, int x, int y) {
    if (!area.contains(x, y)) return;
    area.setTileMask(x, y, Tile::setHidden(area.getTile(x, y), false));
}

// Uncovers rows cy - h to cy + h - 1 in the columns d to either side of cx. With d = 0 both are
// the same column, so it is done once.
void MiniMap::drawLines(Area& area, int cx, int cy, int h, int d) {
    for (int j = cy - h; j < cy + h; ++j) visit(area, cx + d, j);
    if (h != 0 && d != 0)
        for (int j = cy - h; j < cy + h; ++j) visit(area, cx - d, j);
}

// Fills a disc by columns using integers only; e tells when the half-height r must shrink. The
// swapped call fills the outer column r just before r drops. Radius 8 gives half-heights 8, 8, 8,
// 7, 7, 6, 5, 4, 2 for columns 0 to 8.
void MiniMap::drawCircle(Area& area, int cx, int cy, int r) {
    int e = -r, d = 0;
    while (d <= r) {
        drawLines(area, cx, cy, r, d);
        e += 2 * d + 1;
        if (e >= 0) {
            if (r != d) drawLines(area, cx, cy, d, r);
            e -= 2 * r - 1;
            r -= 1;
        }
        d += 1;
    }
}

void MiniMap::update(Area& area, int px, int py) {
    if (px == lastX && py == lastY) return;
    int cellX = floorDiv(px, MiniMapBitmap::CELL), cellY = floorDiv(py, MiniMapBitmap::CELL);
    if (cellX != floorDiv(lastX, MiniMapBitmap::CELL) || cellY != floorDiv(lastY, MiniMapBitmap::CELL))
        drawCircle(area, cellX, cellY, EXPLORE_RADIUS);
    lastX = px;
    lastY = py;
    dirty = true;
    auto& g = graphics();
    g.clear();
    ui::Frame::drawGilded(g, -FRAME_INSET, -FRAME_INSET, VIEW_PIXELS + 2 * FRAME_INSET,
                          VIEW_PIXELS + 2 * FRAME_INSET);
    small->update(area, px, py);
    g.beginBitmapFill(small, kit::Matrix{1, 0, 0, 1, PIXEL_CENTRE, PIXEL_CENTRE}, false);
    g.drawRect(PIXEL_CENTRE, PIXEL_CENTRE, VIEW_PIXELS, VIEW_PIXELS);
    g.endFill();
}

void MiniMap::click() {
    if (!Main::menus.empty() || !Main::isArea()) return;
    auto& view = Main::getArea();
    Followers* party = view.party();
    if (!party) return;
    Area& area = *view.area;
    if (!large) large = std::make_shared<MiniMapBitmap>(area.getTileWidth(), area.getTileHeight());
    int px = static_cast<int>(std::floor(MiniMapBitmap::CELL * party->getX() / Main::TILE_SIZE));
    int py = static_cast<int>(std::floor(MiniMapBitmap::CELL * party->getY() / Main::TILE_SIZE));
    large->update(area, px, py);
    std::optional<ui::MapViewer::GoalMark> mark;
    if (auto goal = area.shownGoal())
        mark = ui::MapViewer::GoalMark{MiniMapBitmap::CELL * goal->x + 1, MiniMapBitmap::CELL * goal->y + 1, goal->name};
    Main::openMenuLater(std::make_shared<ui::MapViewer>(large, px, mark));
}

void MiniMap::mouse_down(kit::MouseEvent& e) { pressedAt = kit::Point{e.stageX, e.stageY}; }

void MiniMap::mouse_up(kit::MouseEvent& e) {
    auto from = pressedAt;
    // Cleared on every release, so one press can't serve two clicks.
    pressedAt.reset();
    if (!from) return;
    // Presses are measured in logical pixels, like every drag in the game.
    double s = Main::scale > 0 ? Main::scale : 1;
    if (std::hypot(e.stageX - from->x, e.stageY - from->y) / s <= Main::DRAG_DELTA) click();
}

} // namespace world
