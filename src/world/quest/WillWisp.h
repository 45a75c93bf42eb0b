#pragma once
// The glowing guide of the woods maze. It leads the party along the way it can walk to
// the goal: it floats to a stop a few cells ahead on that way, inside the screen and clear
// of the mini-map, and waits there until the leader has come within two steps of it; then
// it goes on to the next stop, gliding along the way's cells. A leader who turns off
// finds it on the way from where the leader now stands, so the same cell always shows the
// same way, and it never rests over forest or water; a tap on it walks the party to it.
// At the goal's last stop it stays. It moves only while no window is open and an area is
// the view, and only while on the stage; the bob goes on regardless.
//
// Waypoints are cells, a flat list of (x, y) pairs; the first pair is the goal's last
// stop, the cell beside the goal, and the pairs after it, cells of the maze's tree on
// the way back towards the start, are kept as the maze made them. It leads to the goal's
// own cell where its owner tells it (the last stop may lie in the forest where the way
// reaches the goal over a bridge), else to the last stop. The woods quest owns the wisp
// and saves it in front of its own record: the position and the waypoints only.
#include <optional>
#include <utility>
#include <vector>

#include "kit/ByteArray.h"
#include "kit/StageSprite.h"

namespace world {
class Area;
class AreaRenderer;
}

namespace world::quest {

class WillWisp : public kit::StageSprite {
public:
    static constexpr int PIXELS_PER_FRAME = 8;  // as fast as the party walks
    static constexpr int LEAD = 5;               // steps ahead of the leader a stop lies at most
    static constexpr int NEAR = 2;               // steps from the leader at which it goes on
    static constexpr int SLACK = 2;              // steps a stop may fall behind the lead before it is moved
    static constexpr int BOB_PERIOD = 16;
    static constexpr double BOB_HEIGHT = 5;
    // The record stores the count of values in one byte; an even count keeps whole pairs.
    static constexpr int MAX_VALUES = 254;

    using Cell = std::pair<int, int>;

    WillWisp(int x, int y, std::vector<int> waypoints);

    int ct = 0;
    int curx, cury;
    int endX, endY;  // the stop it makes for, in pixels
    std::vector<int> waypoints;
    std::optional<Cell> target;  // the goal's own cell, when the owner knows it

    // Where it leads: the target, else the goal's last stop (the first pair).
    Cell goal() const;
    // The stop it makes for, as a cell.
    Cell stop() const;
    void enter_frame(kit::Event& e) override;
    void write(kit::ByteArray& out) const;
    // Throws kit's end-of-stream error when the record is cut short.
    static std::shared_ptr<WillWisp> read(kit::ByteArray& in);

private:
    std::vector<Cell> way_;            // from the leader's cell to the goal, when last looked for
    Cell wayFrom_{-1, -1};             // the leader's cell it was looked for from
    std::vector<std::pair<int, int>> trail_;  // pixel points still to pass on the way to the stop

    void lead(AreaRenderer& view);
    // Where the stop stands on the way, or -1.
    int stopOnWay() const;
    void chooseStop(AreaRenderer& view);
    void glide();
    bool inSight(AreaRenderer& view, int px, int py) const;
    void place();
};

} // namespace world::quest
