#pragma once
// The mini-map in the top-right corner of the area view: 20 x 20 cells around the view
// centre, three pixels a cell. Moving the centre explores the cells within a radius of
// 8 (bit 31 of each map cell, so exploring is saved with the area). A click opens the
// whole area in the map viewer.
//
// Click: the kit has no click event; a press on the mini-map followed by a release on
// it within Main::DRAG_DELTA pixels (stage coordinates) of the press is a click.
#include <memory>
#include <optional>

#include "kit/Geometry.h"
#include "kit/Sprite.h"

namespace kit {
class MouseEvent;
}

namespace world {

class Area;
class MiniMapBitmap;

class MiniMap : public kit::Sprite {
public:
    static constexpr int SIZE = 20;
    static constexpr int SCREEN_X = 257, SCREEN_Y = 3;
    static constexpr int EXPLORE_RADIUS = 8;

    MiniMap();
    ~MiniMap() override;

    std::shared_ptr<MiniMapBitmap> small;
    std::shared_ptr<MiniMapBitmap> large;  // the whole area, made on the first click
    bool dirty = true;
    int lastX = -1, lastY = -1;

    static void visit(Area& area, int x, int y);
    static void drawLines(Area& area, int cx, int cy, int h, int d);
    static void drawCircle(Area& area, int cx, int cy, int r);
    // Re-centres on mini-map pixel (px, py), exploring around a new cell, and redraws.
    virtual void update(Area& area, int px, int py);
    // Opens the whole area in the map viewer (only while no window is open).
    virtual void click();

private:
    void mouse_down(kit::MouseEvent& e);
    void mouse_up(kit::MouseEvent& e);
    std::optional<kit::Point> pressedAt;
};

} // namespace world
