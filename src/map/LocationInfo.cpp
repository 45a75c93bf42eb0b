/*
 * Builds the window that describes one map point: framed icon, name, type, optional detail,
 * wrapped description and whatever the point adds itself. The constructor lays everything out once
 * from top to bottom, and the point's extraSize() sets both the window's height and the row of the
 * buttons, so the two stay in step. Shops get the window's corner close button; other points get
 * Travel and Close, and travel() hands control to the point.
 */
#include "map/LocationInfo.h"

#include "map/MapConfrontation.h"
#include "map/MapPoint.h"
#include "shell/Main.h"
#include "ui/Button.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace ui {

namespace {
constexpr int DESCRIPTION_TITLE_Y = 44, DESCRIPTION_Y = 57;
// Without a detail line the description moves up 13 pixels: its title stands at 35 instead of 48.
constexpr int DETAIL_SHIFT = 4, NO_DETAIL_SHIFT = -9;
// A shop's window has a close button: it stands this much right of the frame's corner,
// clear of the end of the longest name line ("NAME: General Shop", which reaches the corner).
constexpr int CLOSE_CLEAR_OF_NAME = 2;

std::shared_ptr<Text> white(const std::string& s, double x, double y) {
    auto t = std::make_shared<Text>(0xFFFFFF, 10, 0, 0, s);
    t->x = x;
    t->y = y;
    return t;
}
} // namespace

std::string LocationInfo::description(const map::MapPoint& point) {
    std::string text = point.desc;
    const std::string key = "$rival", rival = map::MapConfrontation::rivalName();
    // The search goes on behind the inserted name, so a name that itself contains "$rival" cannot
    // make the loop endless.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + rival.size()))
        text.replace(at, key.size(), rival);
    return text;
}

// The column limit is chosen afresh for each line from its y, so a text can start narrow and turn
// wide from WIDE_FROM_Y down. Empty text gives no lines.
std::vector<LocationInfo::Line> LocationInfo::wrap(const std::string& text, int y) {
    std::vector<Line> lines;
    size_t start = 0, n = text.size();
    while (start < n) {
        bool wide = y >= WIDE_FROM_Y;
        size_t limit = wide ? WIDE_COLUMNS : NARROW_COLUMNS;
        size_t end = n, next = n;
        if (start + limit < n) {
            size_t space = text.rfind(' ', start + limit);
            // A space at the very start is refused, as breaking there would give an empty line.
            if (space != std::string::npos && space > start) {
                end = space;
                next = space + 1;
            } else {
                // No space to break at inside the line: the word is cut at the limit.
                end = next = start + limit;
            }
        }
        lines.push_back({text.substr(start, end - start), wide ? WIDE_X : TEXT_X, y});
        start = next;
        y += LINE;
    }
    return lines;
}

// The base class is initialised before point, so p can still be read for the height and the close
// button before it is moved from.
LocationInfo::LocationInfo(std::shared_ptr<map::MapPoint> p)
    : Window(WIDTH, BASE_HEIGHT + p->extraSize(),
             {.align = WindowAlign::Centre, .frame = FrameStyle::Textured, .closeButton = p->type == map::MapPoint::SHOP}),
      point(std::move(p)) {
    if (closeButton) closeButton->x += CLOSE_CLEAR_OF_NAME;
    auto icon = std::make_shared<kit::Sprite>();
    icon->x = ICON_X;
    icon->y = ICON_Y;
    Frame::drawFrame(icon->graphics(), 0, 0, ICON_SIZE, ICON_SIZE, true);
    addChildAt(icon, 0);
    point->drawIcon(*icon, ICON_OFFSET, ICON_OFFSET);
    addChild(white("NAME: " + point->name, TEXT_X, NAME_Y));
    const auto& kinds = map::MapPoint::type_names;
    // A type outside the table leaves the name blank instead of reading past its end.
    std::string kind = point->type >= 0 && point->type < static_cast<int>(kinds.size()) ? kinds[point->type] : "";
    addChild(white("TYPE: " + kind, TEXT_X, TYPE_Y));
    int d = NO_DETAIL_SHIFT;
    if (auto detail = point->getDetail()) {
        addChild(white(*detail, TEXT_X, DETAIL_Y));
        d = DETAIL_SHIFT;
    }
    addChild(white("DESCRIPTION:", TEXT_X, d + DESCRIPTION_TITLE_Y));
    for (const Line& line : wrap(description(*point), d + DESCRIPTION_Y)) addChild(white(line.text, line.x, line.y));
    point->getExtra(*this, EXTRA_X, EXTRA_Y);
    // Shops stop here, since they already have the corner close button and offer no travel.
    if (point->type == map::MapPoint::SHOP) return;
    int buttonsY = EXTRA_Y + point->extraSize();
    auto travelButton = std::make_shared<Button>("Travel", [this] { travel(); });
    travelButton->x = TRAVEL_X;
    travelButton->y = buttonsY;
    addChild(travelButton);
    auto close = std::make_shared<Button>("Close", [this] { beginClose(); });
    close->x = CLOSE_X;
    close->y = buttonsY;
    addChild(close);
}

void LocationInfo::travel() {
    // The point may replace the view (and so drop this window): keep both until it returns.
    auto self = sharedAs<LocationInfo>();
    auto target = point;
    // Closing begins before the point is entered, so the window is already on its way out when the
    // point takes over.
    beginClose();
    target->enter();
}

} // namespace ui
