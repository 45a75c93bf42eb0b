#include "world/MapViewer.h"

#include <algorithm>

#include "kit/BitmapData.h"
#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/Text.h"
#include "world/MiniMapBitmap.h"

namespace ui {

namespace {
constexpr double VIEWER_FRAME_AT = -3.5;
constexpr int FRAME_GROW = 6;
// The legend row holds the legend and, at its right end, the close button: the legend
// starts three pixels further left than the frame's corner would have it (its first mark
// just inside the frame), and the button stands just inside the screen's right edge (and,
// under a tall picture, its bottom one), a pixel clear of the legend's last word.
constexpr int LEGEND_X = -6, LEGEND_RISE = 16;
constexpr int VIEWER_CLOSE_X = MapViewer::VIEW_WIDTH - ui::Window::CLOSE_SIZE + (Main::WIDTH - MapViewer::VIEW_WIDTH) / 2;
constexpr int MARK_SIZE = 2, MARK_Y = 4;
constexpr int GOAL_HALF = 8, GOAL_GAP = 2;  // the goal's mark is 16 pixels square

struct Mark {
    int x;
    uint32_t colour;
};
// Each mark stands in the space before its word, the first a pixel and a half inside the frame.
constexpr std::array<Mark, 4> viewerMarks{{{7, world::MiniMapBitmap::ENEMY_COL},
                                           {77, world::MiniMapBitmap::ITEM_COL},
                                           {137, world::MiniMapBitmap::FOUNTAIN_COL},
                                           {237, world::MiniMapBitmap::EVENT_COL}}};

int contentWidth(const kit::BitmapData* p) { return std::max(p ? p->width() : 0, MapViewer::VIEW_WIDTH); }
int windowHeight(const kit::BitmapData* p) { return (p ? p->height() : 0) + MapViewer::LEGEND_HEIGHT; }
} // namespace

double MapViewer::initialScroll(int pictureWidth, int q) {
    int c = std::max(pictureWidth, VIEW_WIDTH);
    return std::min(0.0, std::max(double(VIEW_WIDTH - c), VIEW_WIDTH / 2.0 - q));
}

MapViewer::MapViewer(std::shared_ptr<kit::BitmapData> pic, int q, std::optional<GoalMark> goal)
    : HorizScrollList(contentWidth(pic.get()), windowHeight(pic.get()),
                      {.closeButton = true, .frame = false, .modal = true, .maxSize = VIEW_WIDTH}),
      picture(std::move(pic)), goal_(std::move(goal)) {
    int c = contentWidth(picture.get()), h = windowHeight(picture.get());
    dragToScroll->visible = false;
    auto& g = inner->graphics();
    Frame::drawFrame(g, VIEWER_FRAME_AT, VIEWER_FRAME_AT, c + FRAME_GROW, h + FRAME_GROW, true, 0x000000, 1);
    if (picture) {
        g.beginBitmapFill(picture, {}, false);
        g.drawRect(0, 0, picture->width(), picture->height());
        g.endFill();
    }
    if (goal_) markGoal(*goal_, c);
    inner->x = initialScroll(picture ? picture->width() : 0, q);
    pointAtGoal();
    auto legend = std::make_shared<Text>(0xFFFFFF, 10, 0, 0, LEGEND);
    legend->x = LEGEND_X;
    legend->y = h - LEGEND_RISE;
    addChild(legend);
    auto colours = std::make_shared<kit::Sprite>();
    for (const Mark& m : viewerMarks) {
        colours->graphics().beginFill(m.colour, 1);
        colours->graphics().drawRect(m.x, MARK_Y, MARK_SIZE, MARK_SIZE);
        colours->graphics().endFill();
    }
    colours->x = LEGEND_X;
    colours->y = h - LEGEND_RISE;
    addChild(colours);
    if (closeButton) {
        // The window rests centred on the screen.
        closeButton->x = VIEWER_CLOSE_X;
        closeButton->y = std::min(h - LEGEND_HEIGHT, (Main::HEIGHT + h) / 2 - CLOSE_SIZE);
    }
}

// The mark centred on the place, its name after it, or before it where the picture ends first.
void MapViewer::markGoal(const GoalMark& goal, int contentWidth) {
    Main::drawCore(inner->graphics(), {double(goal.x - GOAL_HALF), double(goal.y - GOAL_HALF), double(GOAL_PICTURE)});
    auto name = std::make_shared<Text>(0xFFFFFF, Text::FONT_SZ, 0, 0, goal.name);
    const int width = static_cast<int>(goal.name.size()) * Text::FONT_SZ;
    const bool after = goal.x + GOAL_HALF + GOAL_GAP + width <= contentWidth;
    name->x = after ? goal.x + GOAL_HALF + GOAL_GAP : goal.x - GOAL_HALF - GOAL_GAP - width;
    name->y = goal.y - Text::FONT_SZ / 2;
    inner->addChild(name);
}

void MapViewer::slide(double d) {
    HorizScrollList::slide(d);
    pointAtGoal();
}

void MapViewer::pointAtGoal() {
    if (!goal_) return;
    if (!goalPointer) {
        goalPointer = std::make_shared<Text>(0xFFFFFF, Text::FONT_SZ, 0, 0, "");
        goalPointer->y = goal_->y - Text::FONT_SZ / 2;
        addChild(goalPointer);
    }
    const double at = inner->x + goal_->x;
    const bool left = at < 0, right = at >= VIEW_WIDTH;
    goalPointer->visible = left || right;
    if (!goalPointer->visible) return;
    goalPointer->setText(left ? std::string(1, LEFT_ARROW) + goal_->name : goal_->name + RIGHT_ARROW);
    const int width = static_cast<int>(goal_->name.size() + 1) * Text::FONT_SZ;
    goalPointer->x = left ? 0 : VIEW_WIDTH - width;
}

} // namespace ui
