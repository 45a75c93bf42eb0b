#pragma once
// The base of every quest area: a Location of the default 16 x 4 chunks with one progress
// integer, `state`, that each quest script uses as its own flags and counters. Only the
// low byte of `state` is saved, in front of the area's own record.
//
// A quest location turns its event-set index (the quest id) into the right class through
// `create`; with an event set the new quest is generated and filled at once, without one
// (a saved game being read) it holds only its floor tile until `read` replaces the cells.
// The lane tools (createPaths and its helpers) carve the walled quests' layout and report
// every circle through `addCircle`; they keep no state between calls.
#include <cstdint>
#include <memory>
#include <vector>

#include "world/Location.h"

namespace world::quest {

class Quest : public Location {
public:
    // Where a circle's road leaves it (the `kind` of addCircle).
    enum CircleKind { START = 0, END = 1, ROOM_BELOW = 2, ROOM_ABOVE = 3 };
    static constexpr int START_X = 12;
    static constexpr int STATE_MASK = 0xFF;

    Quest(int floor, std::shared_ptr<Events> events);

    int32_t state = 0;

    // The quest area of a quest id, generated (with its events placed) when an event set
    // is given; null for an id that names no quest. The id is also the area's location.
    static std::shared_ptr<Quest> create(int id, std::shared_ptr<Events> events);

    int startX() const override { return START_X; }
    // A quest is left by finishing it or by a rope.
    bool canLeave() const override { return false; }
    void write(kit::ByteArray& out) const override;
    void read(kit::ByteArray& in, int version) override;

    // The player's own portrait in quest dialogue (there must be a player deity).
    static int playerSpeaker();

    // ---- Hooks for the quests ----
    virtual void addCircle(int /*x*/, int /*y*/, int /*kind*/) {}
    // Draws a path between two tiles; answers whether it did (the base draws nothing).
    virtual bool pathfind(int /*x0*/, int /*y0*/, int /*x1*/, int /*y1*/) { return false; }
    virtual bool isComplete() const { return false; }
    // Whether the quest location at world-map point i has been entered and its quest
    // finished (for the quests that finish themselves when another one is done first).
    static bool isCompleteAt(int point);

    // ---- Lanes ----
    struct LaneTiles {
        int lane;
        int path;
        int edge;
    };
    struct LaneOptions {
        int thickness = 4;
        bool gap = false;  // the main lane breaks in the middle once both branches run
    };
    // Column x of a lane whose top row is y; moves the path one row toward the band and
    // answers the new path row.
    virtual int drawLine(int lane, int path, int x, int y, int pathY, int thickness);
    // A side room at (x, y) joined by a path down or up column x to row fromY.
    virtual void drawCircle2(int lane, int path, int x, int y, int radius, int fromY);
    // A start (right) or end circle at (x, y) with its road.
    virtual void drawCircle3(int lane, int path, int x, int y, int radius, bool right);
    // The start circle, the main lane with up to two branches and their side rooms, the
    // end circle, and the eroded lane edges.
    virtual void createPaths(const LaneTiles& tiles, const LaneOptions& options);
    void createPaths(const LaneTiles& tiles) { createPaths(tiles, LaneOptions{}); }

    // Whether the last createPaths drew a circle of that kind (side rooms may be missing).
    bool drewCircle(int kind) const { return (circles_ & (1u << kind)) != 0; }
    // Fills every cell with the area's floor tile again and forgets the recorded road ends,
    // for a generator that must start over.
    void clearMap();

    // Roughens the lane bands: shortens vertical lane runs from an end that meets the edge tile.
    void erode(const LaneTiles& t);

    // Whether cell (x, y) holds tile on that tile's layer (never for a cell off the map).
    bool holds(int x, int y, int tile) const;
    // Takes pair i out of a flat x, y list by moving the last pair into its place.
    static void takePair(std::vector<int>& list, size_t i);

private:
    unsigned circles_ = 0;
    struct Branch;
    void growBranch(Branch& b, const LaneTiles& t, int x, int thickness, int endX, int home);
};

} // namespace world::quest
