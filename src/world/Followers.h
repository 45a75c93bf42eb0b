#pragma once
// The player's party on an area: one sprite per follower of the active team, the leader
// on top, lined up along the trail of cells the party walked. It walks by click (a short
// breadth-first search, then, past its reach, one over the whole map; a cell no way leads
// to is answered in words) or by the movement keys, a cell every four frames, keeps the
// view centred on its leader and hands every cell it passes or bumps into to the area.
// Each follower stands on a pale gold mark, so the party never passes for enemies of the
// same kinds standing about; and the leader shows through the tops of tall things (tree
// crowns, roofs) drawn over the party, by a see-through copy laid above them.
//
// The party lives in its view's object layer; `area` observes that view, which holds the
// party and so outlives it. While it handles a frame or a click the party keeps the view
// alive, since touching an event may replace the view (a battle, a scene).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/Sprite.h"
#include "world/Node.h"

class Follower;
namespace kit {
class MouseEvent;
}

namespace world {

class Area;
class AreaRenderer;

class Followers : public kit::Sprite {
public:
    // A pending placement: called once, with the party (null on cancel), the cell and its value.
    using Placement = std::function<void(Followers* party, int x, int y, int32_t cell)>;
    static Placement onBump;

    static constexpr int FRAMES_PER_CELL = 4;
    static constexpr double STEP = 1.0 / FRAMES_PER_CELL;
    static constexpr int CLICK_RANGE = 10;
    static constexpr int SEARCH_RANGE = 16;
    static constexpr int MAX_DEPTH = 32;  // nodes deeper than this are not expanded: routes of at most 33 steps
    static constexpr int ANY_DEPTH = 1 << 30;  // no limit to a route's length
    static constexpr int FIRE_TILE = 46;  // queued after the other neighbours of an expansion

    Followers(AreaRenderer& view, const std::vector<std::shared_ptr<Follower>>& team, int x, int y);
    ~Followers() override;

    AreaRenderer* area;  // the view holding this party (see above)
    std::vector<int> path;
    double interp = 0;
    int hitX = -1, hitY = -1;

    static bool canMove(int x, int y, const Area& area);
    static bool pathfind(int goalX, int goalY, int startX, int startY, int distance, const Area& area,
                         const std::function<void(const Node::Ptr&)>& callback, int rangeX = SEARCH_RANGE,
                         int rangeY = SEARCH_RANGE, int maxDepth = MAX_DEPTH);

    virtual void setFollowers(const std::vector<std::shared_ptr<Follower>>& team);
    double getX() const;
    double getY() const;
    int tileX() const;
    int tileY() const;
    void handleMove(kit::DisplayObject& child, double t);
    bool moveBack();
    bool move(int dx, int dy);
    void bump(int x, int y, bool passing = false);
    void moveFrame();
    bool standing() const { return interp * 2 >= static_cast<double>(path.size()) - 2; }
    // Words over a cell, kept inside the part of the map the view shows, that fade away;
    // said again over the same cell while they still show, they are not written twice.
    void tell(int x, int y, std::string_view words, uint32_t colour);

private:
    void init(kit::Event& e);
    void destroy(kit::Event& e);
    void click(kit::MouseEvent& e);
    void enter_frame(kit::Event& e);
    void trimTrail();
    // The route the search found, from the start cell on, made the rest of the walk.
    void takeRoute(const Node& found);
    kit::DisplayObject* leader() const;
    static std::shared_ptr<kit::Sprite> makeChild(const Follower& f);
    // The copy of the leader over the view's top layer: drawn anew for a new team, moved
    // with the leader.
    void drawThrough(const std::vector<std::shared_ptr<Follower>>& team);
    void moveThrough();
    std::shared_ptr<kit::Sprite> through = std::make_shared<kit::Sprite>();
    // The words said last and the cell they were said over, while they show.
    struct Told {
        std::weak_ptr<kit::DisplayObject> words;
        std::string text;
        int x = -1, y = -1;
    } told;
};

} // namespace world
