#pragma once
// The marker of one point on the world map view: the kind's icon, the label in one or
// two lines and an invisible click area. Releasing the mouse over it opens the point's
// location window, unless a window is open or the press has become a drag of the map.
// The marker is a child of the map view and observes nothing else.
#include <memory>
#include <string>
#include <vector>

#include "kit/StageSprite.h"

namespace map {

class MapPoint;
class MapRenderer;

class PointRenderer : public kit::StageSprite {
public:
    static constexpr int ICON_OFFSET = -8;
    static constexpr int LAB_ICON = 12, FIRST_KIND_ICON = 32;
    static constexpr double CLICK_X = -12, CLICK_Y = -12, CLICK_W = 54, CLICK_H = 24;
    static constexpr int LABEL_Y = -5, SECOND_LINE_Y = 7;

    // One line of a marker's label: a label with a space shows in two lines, split at
    // its first space.
    struct LabelLine {
        std::string text;
        int y;
    };
    static std::vector<LabelLine> labelLines(const std::string& label);
    // How far above (top, negative) and below (bottom) its point a marker's icon and
    // label reach, whether the point's kind has an icon or not.
    struct Reach {
        double top, bottom;
    };
    static Reach reachOf(const MapPoint& point);

    explicit PointRenderer(std::shared_ptr<MapPoint> point);

    std::shared_ptr<MapPoint> point;

    virtual void onClick();
    void mouse_up(kit::MouseEvent& e) override;

    // The core-sheet icon of a kind, or none (a shop).
    static std::optional<int> iconFor(int type);
    // A new marker for the point as the view's last child (a point shown while the map is up).
    static void addTo(MapRenderer& view, std::shared_ptr<MapPoint> point);
};

} // namespace map
