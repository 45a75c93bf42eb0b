#pragma once
// One rock-pushing room of the cave's puzzle chain: 2 x 2 chunks of rock with a 9 x 9
// block in the middle, three pressure plates and three rocks. A room is generated whole
// when it is made, by playing the puzzle backwards from the solved position: rocks are
// pulled off the plates, the party walking between pulls only where it could really
// walk, and every cell the play used stays open. Pushing the rocks back in the reverse
// order solves it.
//
// Generation is bounded: a reverse play that gets stuck, or a room that does not check
// out as solvable (the pushes replayed and the exit reached), is thrown away and drawn
// again, at most MAX_ATTEMPTS times; after that the room is the plain one-push puzzle,
// which is always solvable. Rooms are never saved; one lives while the party is in it.
// The room shares the cave's event set (for the numbering of event codes only).
//
// The tile records' `blocking` flags are shared by every area; generation switches the
// floor's and the plate's on for the span of one search and back off right after.
#include <functional>
#include <memory>
#include <vector>

#include "world/Location.h"
#include "world/Node.h"

namespace world::quest {

class BlockPuzzle : public Location {
public:
    using Callback = std::function<void()>;

    static int WALL, WATER;  // resolved by the first room made
    static constexpr int FLOOR = 47, PATH = 1, WALL_TILE = 2;
    static constexpr int SIZE_IN_CHUNKS = 2;
    static constexpr int ROOM_FIRST = 12, ROOM_LAST = 20;
    static constexpr int PLATE_X = 16, PLATE_Y = 16;
    static constexpr int PLATE_OFFSET = 132;  // the plate is UPPER_ST + this
    static constexpr int RANDOM_WALLS = 12;
    static constexpr int MIN_PULLS = 80, MAX_PULLS = 320;
    static constexpr int EXIT_CLOSED = 11, EXIT_CLOSED_TOP = 10, EXIT_OPEN = 71, EXIT_OPEN_TOP = 70;
    // Misc objects of a room.
    static constexpr int ROCK = 0, EXIT = 1;
    static constexpr int MAX_ATTEMPTS = 64;

    // A pull: the party stands on (sx, sy) and steps on by (dx, dy); the rock follows
    // from (sx - dx, sy - dy) onto (sx, sy). Read forwards it is a push.
    struct Pull {
        int sx, sy, dx, dy;
    };

    BlockPuzzle(std::shared_ptr<Events> events, Callback onEnd, Callback onLeave, int ct = 0);

    int _x = 0, _y = 0;  // the party's start cell
    int ex = 0, ey = 0;  // the exit cell
    int ct;
    Callback onEnd, onLeave;
    bool generating = true;
    // The pulls of the reverse play that built the room, in the order played.
    std::vector<Pull> pulls;
    // How many rooms were drawn for this one (1 when the first was kept).
    int attempts = 0;

    void generate() override;
    int startX() const override { return _x; }
    int startY() const override { return _y; }

    // Appends every pull the party standing on (px, py) can make next (four values each).
    virtual void getMoves(const std::vector<int>& rocks, std::vector<int>& moves, int px, int py);
    // Plates, rocks and the reverse play around the middle plate (x, y); false when the
    // play got stuck before MIN_PULLS (the room must be drawn again).
    virtual bool placeRocks(int x, int y);
    // Lays PATH on every cell of the node's chain.
    virtual void drawPath(const Node::Ptr& node);
    bool isPath(int32_t cell) const override;
    void placeRoad(int x, int y, int tile) override;

    // ---- Looks ----
    static constexpr uint32_t COLOR = 0xE3E3DA;
    static constexpr int CAVE_LOOK = 1;
    uint32_t getColor() const override { return COLOR; }
    int getType() const override { return CAVE_LOOK; }
    std::shared_ptr<kit::DisplayObject> getOverlay(AreaRenderer& view) override;
    bool tileOverlayX() const override { return true; }
    bool isMiscVisible(int m) const override { return m == ROCK || m == EXIT; }
    void renderMisc(int m, Tile::DrawList& list, ChunkData* data, int x, int y) const override;

    // ---- Play ----
    // A bump into a rock pushes it one cell away from the leader, if the cell beyond is
    // free; the exit opens when the last plate is covered and closes on any push off a
    // plate. A bump into the open exit leaves the room.
    void handleMisc(int m, Followers& party, int x, int y) override;
    virtual void openExit(Followers& party);
    virtual void closeExit(Followers& party);
    // The next room, or after the third the dance hall (calling onEnd first).
    virtual void exit(Followers& party);
    // "Leave Area" from the pause menu: back to the cave through onLeave.
    void leave() override;
    bool canUseRope() const override { return false; }
    static constexpr int LAST_ROOM = 2;
    static constexpr double SHAKE_TIME = 20, SHAKE_POWER = 10;

    // Whether the room is solved by pushing back its pulls in reverse order and walking
    // to the exit once the plates are covered.
    bool solvable() const;

    static int manhattanDistance(int x1, int y1, int x2, int y2);
    static bool farAway(const std::vector<int>& rocks, int x, int y);
    static bool canMove(int x, int y, const Area& area, bool ignoreEvents);
    // Best-first from (x2, y2) to (x1, y1); a cell not showing PATH costs a hundred steps.
    static bool pathfind(int x1, int y1, int x2, int y2, const Area& area,
                         const std::function<void(const Node::Ptr&)>& onFound, bool ignoreEvents = false);
    static const Tile& plate();

private:
    enum class Attempt { Random, Plain };
    bool build(Attempt mode);
    void clearToWall();
    void placeRandomWalls();
    int exitRow() const;
    void dress();
    bool plainPlay(int x, int y);
    bool shows(int tile, int x, int y) const { return Tile::at(tile).is(getTile(x, y)); }
    Attempt mode_ = Attempt::Random;
    void push(Followers& party, int x, int y);
    bool platesCovered(int x, int y) const;
};

} // namespace world::quest
