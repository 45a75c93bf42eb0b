/*
 * Starts a point with its texts, kind and position, finds points by index, and queues one-line
 * notices for the kinds.
 */
#include "map/MapPoint.h"

#include "shell/Main.h"
#include "ui/DialogBox.h"

namespace map {

std::vector<std::shared_ptr<MapPoint>> MapPoint::list;

MapPoint::MapPoint(std::string name, std::string desc, int type, int x, int y)
    : name(std::move(name)), desc(std::move(desc)), type(type), x(x), y(y) {}

std::shared_ptr<MapPoint> MapPoint::at(int i) {
    // Any index while the list is empty, like -1, gives null instead of an out-of-bounds read.
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[i] : nullptr;
}

void MapPoint::queueNotice(const std::string& text) {
    Main::openMenuLater(std::make_shared<ui::DialogBox>(
        text, nullptr, ui::DialogBoxOptions{.lines = 1, .alignh = ui::TextAlign::Centre}));
}

} // namespace map
