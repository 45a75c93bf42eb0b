#include "map/MapRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "battlescreen/MenuButton.h"
#include "help/BounceHelp.h"
#include "kit/BitmapData.h"
#include "kit/MouseEvent.h"
#include "kit/Stage.h"
#include "map/MapPoint.h"
#include "map/PointRenderer.h"
#include "shell/Main.h"
#include "ui/Text.h"

namespace map {

std::shared_ptr<kit::BitmapData> MapRenderer::map;

namespace {
constexpr uint32_t OBJECTIVE_BG = 0x333300;
constexpr double OBJECTIVE_BG_ALPHA = 0.75;
constexpr double OBJECTIVE_BG_X = -4, OBJECTIVE_BG_Y = -4, OBJECTIVE_BG_W = 278, OBJECTIVE_BG_H = 32;
// The hint beside the menu button keeps a few pixels above the Good island's first name,
// which lies from y 17 down on a new game's map.
constexpr int MAP_MENU_HINT_X = 32, MAP_MENU_HINT_Y = 4;
// The hint at the first point stands below it, under the names of the starting islands'
// nearest places (the Neutral island's shore ends 21 pixels below the point, the Evil
// island's begins 41 below), and ends short of the screen's right edge.
constexpr int HELP_X = -9, HELP_Y = 24;
constexpr char UP_ARROW = '\x7f', MAP_LEFT_ARROW = '\x83';
constexpr double MOVING_DISTANCE = Main::DRAG_DELTA;

// The objective line fades out while the map scrolls and while the pointer rests on its
// band (so that what lies beneath can be read and clicked), and comes back at the bottom
// of the screen or, when a marker's name would lie under it there, at the top beside the
// menu button, or else at the lowest height between them where it hides no name. Where
// every place would hide one, it stands where it hides the fewest (the bottom first).
constexpr int OBJECTIVE_TOP_X = 38, OBJECTIVE_TOP_Y = 8;
// The heights tried between the two, and the highest: clear of the menu button's corner.
constexpr int OBJECTIVE_STEP = 4, OBJECTIVE_HIGHEST_Y = 40;

// How many markers' names the line's band, placed there on the screen, would lie over.
int namesCovered(const MapRenderer& view, kit::Point place) {
    auto* inner = Main::instance ? Main::instance->inner.get() : nullptr;
    if (!inner) return 0;
    const kit::Rectangle band{place.x + OBJECTIVE_BG_X, place.y + OBJECTIVE_BG_Y, OBJECTIVE_BG_W, OBJECTIVE_BG_H};
    int covered = 0;
    for (int i = 0; i < view.numChildren(); ++i) {
        const auto* marker = dynamic_cast<const PointRenderer*>(view.getChildAt(i));
        if (!marker) continue;
        for (int k = 0; k < marker->numChildren(); ++k) {
            const auto* name = dynamic_cast<const ui::Text*>(marker->getChildAt(k));
            if (!name) continue;
            const auto box = name->getBounds(inner);
            if (box.x < band.right() && band.x < box.right() && box.y < band.bottom() && band.y < box.bottom())
                ++covered;
        }
    }
    return covered;
}

// Whether the pointer rests on the line's band where it stands now.
bool pointerOnBand(const kit::DisplayObject& line) {
    auto* stage = line.stage();
    if (!stage || !line.parent()) return false;
    const auto p = line.globalToLocal({stage->mouseX(), stage->mouseY()});
    return p.x >= OBJECTIVE_BG_X && p.x < OBJECTIVE_BG_X + OBJECTIVE_BG_W && p.y >= OBJECTIVE_BG_Y &&
           p.y < OBJECTIVE_BG_Y + OBJECTIVE_BG_H;
}

kit::Point objectivePlace(const MapRenderer& view) {
    std::vector<kit::Point> places{{MapRenderer::OBJECTIVE_X, MapRenderer::OBJECTIVE_Y}, {OBJECTIVE_TOP_X, OBJECTIVE_TOP_Y}};
    for (int y = MapRenderer::OBJECTIVE_Y - OBJECTIVE_STEP; y >= OBJECTIVE_HIGHEST_Y; y -= OBJECTIVE_STEP)
        places.push_back({MapRenderer::OBJECTIVE_X, static_cast<double>(y)});
    kit::Point best = places.front();
    int fewest = std::numeric_limits<int>::max();
    for (const auto& place : places) {
        const int covered = namesCovered(view, place);
        if (covered < fewest) {
            best = place;
            fewest = covered;
        }
        if (covered == 0) break;
    }
    return best;
}

int mapPictureWidth() { return MapRenderer::map ? MapRenderer::map->width() : Main::WIDTH; }
int pictureHeight() { return MapRenderer::map ? MapRenderer::map->height() : Main::HEIGHT; }

// A new game's map opens centred vertically, moved just enough (within the picture) for
// every shown place's marker and name to stand this far inside the screen's top and
// bottom edges: the Evil island's last name would otherwise sit on the bottom edge.
constexpr double OPENING_MARGIN = 4;
double openingY() {
    double y = (Main::HEIGHT - pictureHeight()) * 0.5;
    double top = std::numeric_limits<double>::infinity(), bottom = -top;
    for (const auto& p : MapPoint::list) {
        if (!p->isVisible()) continue;
        const auto reach = PointRenderer::reachOf(*p);
        top = std::min(top, p->y + reach.top);
        bottom = std::max(bottom, p->y + reach.bottom);
    }
    if (bottom >= top) {
        y = std::min(y, Main::HEIGHT - OPENING_MARGIN - bottom);
        y = std::max(y, OPENING_MARGIN - top);
    }
    return std::min(0.0, std::max(static_cast<double>(Main::HEIGHT - pictureHeight()), y));
}
} // namespace

MapRenderer::MapRenderer() : kit::StageSprite({.frames = true, .presses = true, .stageReleases = true}) {
    if (!map) map = Main::getImage(PICTURE);
    Main::playBGM(MUSIC);
    if (map) {
        graphics().beginBitmapFill(map, {}, false);
        graphics().drawRect(0, 0, map->width(), map->height());
        graphics().endFill();
    }
    if (mapX == NO_POSITION) {
        mapX = 0;
        mapY = openingY();
    }
    x = mapX;
    y = mapY;
    for (const auto& p : MapPoint::list)
        if (p->isVisible()) addChild(std::make_shared<PointRenderer>(p));
    if (Main::SHOW_HELP < 1) startHelp(START_HELP_DELAY);
}

void MapRenderer::init(kit::Event& e) {
    kit::StageSprite::init(e);
    updateObjective();
}

void MapRenderer::destroy(kit::Event& e) {
    stopTracking();
    kit::StageSprite::destroy(e);
    if (objective && objective->parent()) objective->parent()->removeChild(objective.get());
}

bool MapRenderer::isMoving() const { return last.has_value() && moved > MOVING_DISTANCE; }

kit::Point MapRenderer::parentPoint(const kit::MouseEvent& e) const {
    auto* p = parent();
    return p ? p->globalToLocal({e.stageX, e.stageY}) : kit::Point{e.stageX, e.stageY};
}

void MapRenderer::stopTracking() {
    if (tracked) tracked->removeEventListener(kit::MouseEvent::MOUSE_MOVE, this, &MapRenderer::mouse_move);
    tracked = nullptr;
}

void MapRenderer::mouse_down(kit::MouseEvent& e) {
    if (!Main::menus.empty()) return;
    if (kit::Stage* s = listenedStage()) {
        stopTracking();
        s->addEventListener(kit::MouseEvent::MOUSE_MOVE, this, &MapRenderer::mouse_move);
        tracked = s;
    }
    last = parentPoint(e);
    moved = 0;
}

void MapRenderer::mouse_move(kit::MouseEvent& e) {
    if (!last) {
        stopTracking();
        return;
    }
    kit::Point p = parentPoint(e);
    velocityX += (p.x - last->x) * DRAG_FACTOR;
    velocityY += (p.y - last->y) * DRAG_FACTOR;
    last = p;
}

void MapRenderer::mouse_up(kit::MouseEvent&) {
    stopTracking();
    last.reset();
}

void MapRenderer::glide(double& velocity, double& position, double screen, double picture, double& remembered) {
    if (velocity == 0) return;
    if (std::abs(velocity) < 1) {
        velocity = 0;
        return;
    }
    moved += std::abs(velocity);
    position = std::min(0.0, std::max(screen - picture, position + std::floor(velocity)));
    velocity *= DECAY;
    remembered = position;
}

void MapRenderer::enter_frame(kit::Event&) {
    glide(velocityX, x, Main::WIDTH, mapPictureWidth(), mapX);
    glide(velocityY, y, Main::HEIGHT, pictureHeight(), mapY);
    if (objective) fadeObjective();
}

void MapRenderer::fadeObjective() {
    auto* inner = Main::instance ? Main::instance->inner.get() : nullptr;
    if (!inner) return;
    int n = inner->numChildren();
    const bool scrolling = velocityX != 0 || velocityY != 0;
    bool clear = Main::menus.empty() && n > 0 && dynamic_cast<MenuButton*>(inner->getChildAt(n - 1)) && !scrolling &&
                 !pointerOnBand(*objective);
    if (clear) {
        if (!objective->parent() || objective->alpha <= 0) {
            const auto place = objectivePlace(*this);
            objective->x = place.x;
            objective->y = place.y;
        }
        if (!objective->parent()) {
            objective->alpha = 0;
            inner->addChildAt(objective, std::min(1, n));
        } else if (objective->alpha < 1) {
            objective->alpha += FADE_STEP;
        }
    } else if (objective->alpha > 0) {
        objective->alpha -= FADE_STEP;
    }
}

std::vector<std::string> MapRenderer::objectiveLines(const std::string& s) {
    const size_t cols = OBJECTIVE_COLUMNS;
    if (s.size() <= cols) return {s};
    size_t i = s.rfind(' ', cols);
    // A first line without a space to break at is cut at the column limit.
    if (i == std::string::npos || i == 0) return {s.substr(0, cols), s.substr(cols, cols)};
    return {s.substr(0, i), s.substr(i + 1, cols)};
}

void MapRenderer::updateObjective() {
    if (objective && objective->parent()) objective->parent()->removeChild(objective.get());
    objective = std::make_shared<kit::Sprite>();
    const std::string goal = MapPoint::getCurrentObjective();
    auto lines = objectiveLines(goal);
    const auto marked = MapPoint::objectivePoints();
    // A line to spare names the place, in the colour of its marker, unless the goal does.
    const std::string place = MapPoint::objectivePlace(marked);
    const bool named = !place.empty() && lines.size() == 1 && goal.find(place) == std::string::npos &&
                       place.size() <= OBJECTIVE_COLUMNS;
    if (named) lines.push_back(place);
    for (int i = 0; i < numChildren(); ++i)
        if (auto* marker = dynamic_cast<PointRenderer*>(getChildAt(i)))
            marker->showObjective(std::find(marked.begin(), marked.end(), marker->point) != marked.end());
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool where = named && i + 1 == lines.size();
        auto text = std::make_shared<ui::Text>(where ? PointRenderer::OBJECTIVE_COLOR : 0xFFFFFF, 10, 0, 0, lines[i]);
        text->y = OBJECTIVE_LINE * static_cast<double>(i);
        text->mouseEnabled = false;
        objective->addChild(text);
    }
    objective->graphics().beginFill(OBJECTIVE_BG, OBJECTIVE_BG_ALPHA);
    objective->graphics().drawRect(OBJECTIVE_BG_X, OBJECTIVE_BG_Y, OBJECTIVE_BG_W, OBJECTIVE_BG_H);
    objective->graphics().endFill();
    objective->x = OBJECTIVE_X;
    objective->y = OBJECTIVE_Y;
    objective->mouseEnabled = false;
    objective->mouseChildren = false;
}

void MapRenderer::startHelp(int ct) {
    Main::setHelp(1);
    auto first = MapPoint::at(0);
    if (!first) return;
    std::string text = std::string(1, UP_ARROW) + help::BounceHelp::help_text.at(0);
    addChild(std::make_shared<help::BounceHelp>(text, help::BounceHelp::Direction::TargetAbove, first->x + HELP_X,
                                                first->y + HELP_Y,
                                                help::BounceHelp::Options{.onEnd = &MapRenderer::nextHelp, .ct = ct}));
}

void MapRenderer::nextHelp() {
    if (Main::SHOW_HELP > 1 || !Main::instance) return;
    Main::setHelp(2);
    std::string text = std::string(1, MAP_LEFT_ARROW) + help::BounceHelp::help_text.at(1);
    Main::instance->inner->addChild(std::make_shared<help::BounceHelp>(
        text, help::BounceHelp::Direction::TargetLeft, MAP_MENU_HINT_X, MAP_MENU_HINT_Y));
}

} // namespace map
