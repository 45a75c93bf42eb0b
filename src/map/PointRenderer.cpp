/*
 * Turns one map point into a sprite: the constructor paints the icon and the click rectangle into
 * its own graphics, adds the label lines as children and sets the first ring state. The label
 * layout comes from one helper that the measuring code also uses, so the measured reach follows
 * what is drawn. A mouse release ends in a location window that shares the same point object.
 */
#include "map/PointRenderer.h"

#include <algorithm>

#include "map/LocationInfo.h"
#include "map/MapPoint.h"
#include "map/MapRenderer.h"
#include "shell/Main.h"
#include "ui/Text.h"

namespace map {

namespace {
constexpr uint32_t CLICK_ALPHA_COLOR = 0x000000;
constexpr double CLICK_ALPHA = 0.01;
constexpr int LOCATION_LABEL_X = 0, OTHER_LABEL_X = 4;
constexpr int LABEL_SIZE = ui::Text::FONT_SZ;

std::shared_ptr<ui::Text> pointLabel(const std::string& s, double x, double y) {
    auto t = std::make_shared<ui::Text>(PointRenderer::LABEL_COLOR, LABEL_SIZE, 0, 0, s);
    t->x = x;
    t->y = y;
    return t;
}
} // namespace

std::optional<int> PointRenderer::iconFor(int type) {
    if (type == MapPoint::SHOP) return std::nullopt;
    if (type == MapPoint::LAB) return LAB_ICON;
    // Kinds other than the shop and the lab sit in a row on the core sheet, so type 3 gives cell
    // 35.
    return FIRST_KIND_ICON + type;
}

std::vector<PointRenderer::LabelLine> PointRenderer::labelLines(const std::string& label) {
    const size_t space = label.find(' ');
    // Later spaces stay in the second line: "Old Mill Road" gives "Old" at -5 and "Mill Road" at
    // 7.
    if (space == std::string::npos) return {{label, LABEL_Y}};
    return {{label.substr(0, space), LABEL_Y}, {label.substr(space + 1), SECOND_LINE_Y}};
}

PointRenderer::Reach PointRenderer::reachOf(const MapPoint& p) {
    const auto lines = labelLines(p.getLabel());
    // The icon spans -8 to 8 and the label can only widen that. There is at least one line, so
    // front and back exist even for an empty label.
    return {std::min<double>(ICON_OFFSET, lines.front().y),
            std::max<double>(-ICON_OFFSET, lines.back().y + LABEL_SIZE)};
}

PointRenderer::PointRenderer(std::shared_ptr<MapPoint> p)
    : kit::StageSprite({.releases = true}), point(std::move(p)) {
    if (auto icon = iconFor(point->type)) Main::drawCore(graphics(), {ICON_OFFSET, ICON_OFFSET, double(*icon)});
    graphics().beginFill(CLICK_ALPHA_COLOR, CLICK_ALPHA);
    graphics().drawRect(CLICK_X, CLICK_Y, CLICK_W, CLICK_H);
    graphics().endFill();
    const double lx = point->type == MapPoint::LOCATION ? LOCATION_LABEL_X : OTHER_LABEL_X;
    for (const auto& line : labelLines(point->getLabel())) {
        labels_.push_back(pointLabel(line.text, lx, line.y));
        addChild(labels_.back());
    }
    x = point->x;
    y = point->y;
    const auto marked = MapPoint::objectivePoints();
    // Shared pointers compare by identity, so the point must be the very object in the objective
    // list, not an equal copy.
    showObjective(std::find(marked.begin(), marked.end(), point) != marked.end());
}

void PointRenderer::showObjective(bool on) {
    // The ring itself is the on/off state; without this return a second call with true would add
    // another ring and lose hold of the first.
    if (on == objective()) return;
    for (const auto& label : labels_) label->setColor(on ? OBJECTIVE_COLOR : LABEL_COLOR);
    if (!on) {
        // The child is removed while ring_ still holds the pointer that identifies it.
        removeChild(ring_.get());
        ring_.reset();
        return;
    }
    ring_ = std::make_shared<kit::Sprite>();
    // Keeps the ring from becoming a mouse target in place of the marker.
    ring_->mouseEnabled = false;
    ring_->graphics().lineStyle(RING_WIDTH, OBJECTIVE_COLOR);
    ring_->graphics().drawCircle(0, 0, RING_RADIUS);
    addChildAt(ring_, 0);  // under the label, which stands over the icon's right half
}

void PointRenderer::mouse_up(kit::MouseEvent&) { onClick(); }

void PointRenderer::onClick() {
    if (!Main::menus.empty() || !Main::instance) return;
    // With a parent of another class the drag test is skipped and the window opens.
    if (auto* view = dynamic_cast<MapRenderer*>(parent()); view && view->isMoving()) return;
    Main::instance->inner->addChild(std::make_shared<ui::LocationInfo>(point));
    Main::playSFX("click");
}

void PointRenderer::addTo(MapRenderer& view, std::shared_ptr<MapPoint> p) {
    if (p) view.addChild(std::make_shared<PointRenderer>(std::move(p)));
}

} // namespace map
