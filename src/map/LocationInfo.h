#pragma once
// The information window of one world-map point: its picture, name, kind, an optional
// detail line, the description (with "$rival" replaced) wrapped beside and below the
// picture, the extra area the point's kind draws, and "Travel" and "Close" (a shop has
// neither: its own rows and the window's close button take their place). "Travel"
// starts closing the window, then enters the point. The window holds the point while
// it is open.
#include <memory>
#include <string>
#include <vector>

#include "ui/Window.h"

namespace map {
class MapPoint;
}

namespace ui {

class LocationInfo : public Window {
public:
    static constexpr int WIDTH = 280, BASE_HEIGHT = 156;
    static constexpr int ICON_X = 4, ICON_Y = 4, ICON_SIZE = 76, ICON_OFFSET = 3;
    static constexpr int TEXT_X = 84, NAME_Y = 9, TYPE_Y = 22, DETAIL_Y = 35;
    static constexpr int LINE = 13;
    static constexpr int EXTRA_X = 4, EXTRA_Y = 130;
    static constexpr int TRAVEL_X = 8, CLOSE_X = 194;
    // Beside the picture a line holds 19 characters; from y 76 on, below it, 27.
    static constexpr int NARROW_COLUMNS = 19, WIDE_COLUMNS = 27, WIDE_FROM_Y = 76, WIDE_X = 4;

    explicit LocationInfo(std::shared_ptr<map::MapPoint> point);

    std::shared_ptr<map::MapPoint> point;

    // One wrapped line: its text and where it stands.
    struct Line {
        std::string text;
        int x, y;
    };
    // Wraps the description from y on: at the last space within the line's limit, or,
    // for a word longer than the line, at the limit itself.
    static std::vector<Line> wrap(const std::string& text, int y);
    // The description as the window shows it.
    static std::string description(const map::MapPoint& point);

private:
    void travel();
};

} // namespace ui
