/*
 * Walks the party along path, a trail of x, y pairs in which interp is the leader's fractional
 * position. Clicks find a route with pathfind and append it through takeRoute, while held keys
 * append single cells through move. enter_frame lets moveFrame advance interp, place the followers
 * and recentre the view, and calls bump when a cell is reached or a target is left in hitX and
 * hitY. The trail must keep at least one cell, since positions fall back on it.
 */
#include "world/Followers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "draw/FollowerPicture.h"
#include "kit/Event.h"
#include "kit/Graphics.h"
#include "kit/MouseEvent.h"
#include "model/Dequeue.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "ui/BounceWriter.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/TilePixels.h"

namespace world {

// A hook for one bump: bump clears it before calling it, and building a new party drops whatever
// was still waiting.
Followers::Placement Followers::onBump;

namespace {
constexpr double FOLLOWER_PICTURE_OFFSET = -15.5;
constexpr double STAND_HIGHER = -8;
constexpr double FALLEN_ALPHA = 0.5;
constexpr int MISSING_COORDINATE = 16;
// A click on a cell no way leads to (across water, walled in) is answered over that cell.
constexpr uint32_t UNREACHABLE_COL = 0xFF0000;
constexpr int UNREACHABLE_HOLD = 24;
constexpr std::string_view NO_WAY = "No way there";
constexpr double CAPTION_CELL = 10;  // a caption's character width at size 10
constexpr double CAPTION_MARGIN = 4;

// The party's mark: a pale gold oval on the ground under each follower's feet, half
// hidden by the picture standing on it.
constexpr uint32_t MARK_COL = 0xFFE981;
constexpr double MARK_ALPHA = 0.8;
constexpr double MARK_X = 0.5, MARK_Y = 16, MARK_RX = 12, MARK_RY = 4;
constexpr int MARK_POINTS = 20;
// How strongly the leader shows over the tops drawn above the party.
constexpr double THROUGH_ALPHA = 0.6;

double centre(int cell) { return (cell + 0.5) * CELL; }
int cellOf(double pixels) { return static_cast<int>(std::floor(pixels / CELL)); }

void drawMark(kit::Graphics& g) {
    g.beginFill(MARK_COL, MARK_ALPHA);
    for (int i = 0; i <= MARK_POINTS; ++i) {
        const double a = 2 * std::numbers::pi * i / MARK_POINTS;
        const double x = MARK_X + MARK_RX * std::cos(a), y = MARK_Y + MARK_RY * std::sin(a);
        if (i == 0) g.moveTo(x, y);
        else g.lineTo(x, y);
    }
    g.endFill();
}

void drawPicture(kit::Graphics& g, const Follower& f) {
    if (f.type) FollowerPicture::drawRev(g, *f.type, FOLLOWER_PICTURE_OFFSET, FOLLOWER_PICTURE_OFFSET);
}
} // namespace

std::shared_ptr<kit::Sprite> Followers::makeChild(const Follower& f) {
    auto child = std::make_shared<kit::Sprite>();
    child->mouseEnabled = false;
    drawMark(child->graphics());
    drawPicture(child->graphics(), f);
    if (f.hp() == 0) child->alpha = FALLEN_ALPHA;
    return child;
}

void Followers::drawThrough(const std::vector<std::shared_ptr<Follower>>& team) {
    auto& g = through->graphics();
    g.clear();
    if (team.empty()) return;
    drawPicture(g, *team.front());
    through->alpha = THROUGH_ALPHA * (team.front()->hp() == 0 ? FALLEN_ALPHA : 1);
}

void Followers::moveThrough() {
    // The copy hangs in the view's tiles and not under this sprite, so the STAND_HIGHER shift set
    // on this sprite has to be added here as well.
    through->x = getX();
    through->y = getY() + STAND_HIGHER;
}

Followers::Followers(AreaRenderer& view, const std::vector<std::shared_ptr<Follower>>& team, int x, int y)
    : area(&view) {
    mouseEnabled = false;
    // Members are added from last to first, so the leader ends up as the last child, drawn over
    // the others; leader() and moveFrame count on that order, and setFollowers gets it by
    // inserting at 0.
    for (size_t i = team.size(); i-- > 0;) {
        auto child = makeChild(*team[i]);
        child->x = centre(x);
        child->y = centre(y);
        addChild(child);
    }
    view.setCenter(centre(x), centre(y));
    path = {x, y};
    onBump = nullptr;
    addEventListener(kit::Event::ADDED_TO_STAGE, this, &Followers::init);
    addEventListener(kit::Event::REMOVED_FROM_STAGE, this, &Followers::destroy);
    this->y = STAND_HIGHER;
    through->mouseEnabled = false;
    drawThrough(team);
    moveThrough();
    view.tiles->addChild(through);  // above the top layer
}

Followers::~Followers() {
    if (auto* p = through->parent()) p->removeChild(through.get());
}

void Followers::init(kit::Event& e) {
    destroy(e);
    area->addEventListener(kit::MouseEvent::MOUSE_UP, this, &Followers::click);
    addEventListener(kit::Event::ENTER_FRAME, this, &Followers::enter_frame);
}

void Followers::destroy(kit::Event&) {
    area->removeEventListener(kit::MouseEvent::MOUSE_UP, this, &Followers::click);
    removeEventListener(kit::Event::ENTER_FRAME, this, &Followers::enter_frame);
}

kit::DisplayObject* Followers::leader() const { return numChildren() > 0 ? getChildAt(numChildren() - 1) : nullptr; }

double Followers::getX() const { return leader() ? leader()->x : centre(path[0]); }

double Followers::getY() const { return leader() ? leader()->y : centre(path[1]); }

int Followers::tileX() const { return cellOf(getX()); }

int Followers::tileY() const { return cellOf(getY()); }

bool Followers::canMove(int x, int y, const Area& area) { return !Tile::isBlocking(area.getTile(x, y), area); }

// Puts a child at position t of the trail, counted in cells; t must not be negative. The segment
// index stops at nodes - 2 so that a following cell exists. With 3 cells, t = 2 gives c = 1 and f
// = 1, which is the last cell.
void Followers::handleMove(kit::DisplayObject& child, double t) {
    int nodes = static_cast<int>(path.size()) / 2;
    if (nodes < 2) {
        child.x = centre(path[0]);
        child.y = centre(path[1]);
        return;
    }
    double b = std::min(t, static_cast<double>(nodes - 2));
    int c = static_cast<int>(std::floor(b));
    double f = std::min(1.0, t - c);
    child.x = CELL * (path[2 * c] * (1 - f) + path[2 * c + 2] * f + 0.5);
    child.y = CELL * (path[2 * c + 1] * (1 - f) + path[2 * c + 3] * f + 0.5);
}

// Drops old cells until one more than the number of followers remains, and lowers interp to match,
// so nobody jumps. With 4 followers and 10 cells, k = 20 - 8 - 2 = 10 numbers: 5 cells go and
// interp falls by 5. Callers trim before they append.
void Followers::trimTrail() {
    int k = static_cast<int>(path.size()) - 2 * numChildren() - 2;
    if (k <= 0) return;
    path.erase(path.begin(), path.begin() + k);
    interp -= k * 0.5;
}

void Followers::click(kit::MouseEvent& e) {
    if (!Main::menus.empty()) return;
    auto keep = area->sharedAs<AreaRenderer>();
    const Area& model = *area->area;
    auto local = area->globalToLocal({e.stageX, e.stageY});
    int tx = cellOf(local.x), ty = cellOf(local.y);
    hitX = -1;
    if (!model.contains(tx, ty)) return;
    int dist = canMove(tx, ty, model) ? 0 : 1;
    int u = static_cast<int>(std::floor(interp));
    int sx, sy;
    // A party under way finishes its current step: the new route starts at the cell ahead and the
    // rest of the trail is cut, even if no route is then found. At interp 2.5 in a trail of 6
    // cells, the start is cell 3 and 4 cells remain.
    if (static_cast<int>(path.size()) < 2 * u + 4) {
        sx = tileX();
        sy = tileY();
    } else {
        sx = path[2 * u + 2];
        sy = path[2 * u + 3];
        path.resize(2 * u + 4);
    }
    auto walk = [this, tx, ty](const Node::Ptr& found) {
        hitX = tx;
        hitY = ty;
        takeRoute(*found);
    };
    if (pathfind(tx, ty, sx, sy, dist, model, walk, CLICK_RANGE, CLICK_RANGE)) return;
    // Beyond the short search's reach the party still takes the way there, however long:
    // a click on a group or a chest on the screen never goes unanswered.
    if (pathfind(tx, ty, sx, sy, dist, model, walk, model.getTileWidth(), model.getTileHeight(), ANY_DEPTH)) return;
    tell(tx, ty, NO_WAY, UNREACHABLE_COL);
}

void Followers::takeRoute(const Node& found) {
    // The trim comes first because it shifts the trail. base then points at the last cell, where
    // the route starts, so a route of depth 3 adds three cells. The nodes link from goal to start,
    // and depth gives their place.
    trimTrail();
    size_t base = path.size() - 2;
    path.resize(base + 2 * (found.depth + 1));
    for (const Node* n = &found; n; n = n->parent.get()) {
        path[base + 2 * n->depth] = n->x;
        path[base + 2 * n->depth + 1] = n->y;
    }
}

void Followers::tell(int x, int y, std::string_view words, uint32_t colour) {
    if (auto still = told.words.lock(); still && still->parent() && told.text == words && told.x == x && told.y == y)
        return;
    const double width = CAPTION_CELL * static_cast<double>(words.size());
    const double shown = 2 * AreaRenderer::HALF_WIDTH * Chunk::SIZE * CELL;
    const double left = -area->x + CAPTION_MARGIN;
    const double right = -area->x + shown - CAPTION_MARGIN - width;
    const double at = std::clamp(centre(x) - width / 2, left, std::max(left, right));
    auto writer = ui::BounceWriter::create({.color = colour, .size = 10, .text = std::string(words), .x = at,
                                            .y = centre(y), .extra = UNREACHABLE_HOLD, .band = true});
    area->addChild(writer);
    told = {writer, std::string(words), x, y};
}

bool Followers::move(int dx, int dy) {
    int x = tileX() + dx, y = tileY() + dy;
    const Area& model = *area->area;
    if (!model.contains(x, y)) return false;
    if (!canMove(x, y, model)) {
        bump(x, y);
        return false;
    }
    trimTrail();
    path.push_back(x);
    path.push_back(y);
    hitX = x;
    hitY = y;
    return true;
}

void Followers::enter_frame(kit::Event&) {
    if (!Main::menus.empty()) return;
    auto keep = area->sharedAs<AreaRenderer>();  // a touched event may replace the view
    if (standing()) {
        if (hitX >= 0) {
            int x = hitX, y = hitY;
            // Cleared before the bump so that the target is touched once. The event may start a
            // walk or take the party off the stage, which ends this frame's work.
            hitX = -1;
            bump(x, y);
            if (!standing() || !stage()) return;
        }
        static constexpr std::array<std::array<int, 2>, 4> STEPS{{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};
        for (size_t i = 0; i < STEPS.size(); ++i)
            if (Main::key_dir[i] && move(STEPS[i][0], STEPS[i][1])) {
                moveFrame();
                return;
            }
        return;
    }
    moveFrame();
    // An exact comparison, so STEP has to add up to whole numbers exactly, as 0.25 would; ten
    // additions of 0.1 stop just short of 1.
    if (interp != std::floor(interp)) return;
    int b = static_cast<int>(interp);
    int x = path[2 * b], y = path[2 * b + 1];
    bool last = 2 * b + 2 >= static_cast<int>(path.size());
    // A route to a blocked target ends on the cell beside it, so hitX survives here and a later
    // frame, with the party standing, bumps the target.
    if (last && x == hitX && y == hitY) {
        hitX = -1;
        bump(x, y);
    } else {
        bump(x, y, true);
    }
}

void Followers::moveFrame() {
    interp += STEP;
    int n = numChildren();
    // With 3 children at interp 4.25 the positions are 2.25, 3.25 and 4.25, the leader's last. The
    // max holds the rear ones on the first cell while the trail is still short.
    for (int b = 0; b < n; ++b) handleMove(*getChildAt(b), std::max(0.0, interp - (n - 1 - b)));
    moveThrough();
    area->setCenter(getX(), getY());
}

void Followers::bump(int x, int y, bool passing) {
    auto model = area->area;  // the area outlives whatever the touched event does to the view
    int32_t cell = model->getTile(x, y);
    if (!passing && standing() && onBump) {
        // Moved out and cleared before the call, so the hook can set a new one for a later bump.
        // It may also change the map, hence the second read of the cell.
        auto hook = std::move(onBump);
        onBump = nullptr;
        hook(this, x, y, cell);
        cell = model->getTile(x, y);
    }
    int e = Tile::unpackEvent(cell);
    if (e != 0) model->hitEvent(e - 1, *this, x, y);
}

// Steps back as a new move, so the trail grows by the earlier cell and the others keep following
// it. At interp 4 the step runs from cell 4 to cell 3.
bool Followers::moveBack() {
    int a = static_cast<int>(std::floor(interp));
    path.resize(std::min(path.size(), static_cast<size_t>(2 * a + 2)));
    if (a < 1) return false;  // the trail holds no earlier cell to step back to
    return move(path[2 * a - 2] - path[2 * a], path[2 * a - 1] - path[2 * a + 1]);
}

void Followers::setFollowers(const std::vector<std::shared_ptr<Follower>>& team) {
    Main::removeAllChildren(*this);
    for (size_t i = 0; i < team.size(); ++i) {
        auto child = makeChild(*team[i]);
        if (path.size() > 3) {
            handleMove(*child, std::max(0.0, interp - static_cast<double>(i)));
        } else {
            child->x = centre(!path.empty() ? path[0] : MISSING_COORDINATE);
            child->y = centre(path.size() > 1 ? path[1] : MISSING_COORDINATE);
        }
        addChildAt(child, 0);
    }
    drawThrough(team);
    moveThrough();
}

// A breadth-first search, so the first node within distance, counted in steps across and down,
// ends a shortest route inside the limits. callback may be empty when just the answer matters.
bool Followers::pathfind(int goalX, int goalY, int startX, int startY, int distance, const Area& area,
                         const std::function<void(const Node::Ptr&)>& callback, int rangeX, int rangeY, int maxDepth) {
    // Already there: the answer is true but callback is not called, so click sets no target and
    // adds no route.
    if (startX == goalX && startY == goalY) return true;
    int W = area.getTileWidth(), H = area.getTileHeight();
    std::vector<bool> visited(static_cast<size_t>(W) * H, false);
    Dequeue<Node::Ptr> queue;
    std::vector<Node::Ptr> later;
    const Tile& fire = Tile::at(FIRE_TILE);
    auto start = std::make_shared<Node>(startX, startY, nullptr);
    queue.addLast(start);
    visited[startX + static_cast<size_t>(startY) * W] = true;
    while (auto next = queue.removeFirst()) {
        Node::Ptr n = std::move(*next);
        if (std::abs(n->x - goalX) + std::abs(n->y - goalY) <= distance) {
            if (callback) callback(n);
            return true;
        }
        // Tested after the goal, so a cell one step past a limit can still be the goal but is not
        // searched further; a route can have up to maxDepth + 1 steps.
        if (n->depth > maxDepth || n->x < startX - rangeX || n->x > startX + rangeX || n->y < startY - rangeY ||
            n->y > startY + rangeY)
            continue;
        auto take = [&](bool inside, int x, int y) {
            if (!inside) return;
            size_t key = x + static_cast<size_t>(y) * W;
            if (visited[key] || !canMove(x, y, area)) return;
            visited[key] = true;
            auto m = std::make_shared<Node>(x, y, n);
            // Fire cells join the queue after the plain neighbours of the same cell. This can
            // settle a tie between equally long routes, but the party takes no longer way round to
            // avoid fire.
            if (fire.unpack(area.getTile(x, y)) == fire.id) later.push_back(std::move(m));
            else queue.addLast(std::move(m));
        };
        take(n->x > 0, n->x - 1, n->y);
        take(n->y > 0, n->x, n->y - 1);
        take(n->x < W - 1, n->x + 1, n->y);
        take(n->y < H - 1, n->x, n->y + 1);
        while (!later.empty()) {
            queue.addLast(std::move(later.back()));
            later.pop_back();
        }
    }
    return false;
}

} // namespace world
