#pragma once
// The marker of one point on the world map view: the kind's icon, the label in one or
// two lines and an invisible click area. Releasing the mouse over it opens the point's
// location window, unless a window is open or the press has become a drag of the map.
// A point where the current objective is carried out wears a ring round its icon and its
// label in the objective's colour. The marker is a child of the map view and
// observes nothing else.
#include <memory>
#include <string>
#include <vector>

#include "kit/StageSprite.h"

namespace ui {
class Text;
}

namespace map {

class MapPoint;
class MapRenderer;

class PointRenderer : public kit::StageSprite {
public:
    static constexpr int ICON_OFFSET = -8;
    static constexpr int LAB_ICON = 12, FIRST_KIND_ICON = 32;
    static constexpr double CLICK_X = -12, CLICK_Y = -12, CLICK_W = 54, CLICK_H = 24;
    static constexpr int LABEL_Y = -5, SECOND_LINE_Y = 7;
    static constexpr uint32_t LABEL_COLOR = 0xFFFFFF, OBJECTIVE_COLOR = 0xFFFF40;
    static constexpr double RING_RADIUS = 10.5, RING_WIDTH = 2;  // just round the 16-pixel icon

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

    // Marks the point as one where the current objective is carried out, or unmarks it.
    void showObjective(bool on);
    bool objective() const { return ring_ != nullptr; }

    virtual void onClick();
    void mouse_up(kit::MouseEvent& e) override;

    // The core-sheet icon of a kind, or none (a shop).
    static std::optional<int> iconFor(int type);
    // A new marker for the point as the view's last child (a point shown while the map is up).
    static void addTo(MapRenderer& view, std::shared_ptr<MapPoint> point);

private:
    std::vector<std::shared_ptr<ui::Text>> labels_;
    std::shared_ptr<kit::Sprite> ring_;
};

} // namespace map
