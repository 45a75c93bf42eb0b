#pragma once
// The glowing guide of the woods maze. It glides from waypoint to waypoint, about four
// pixels a frame, bobbing on a 16-frame triangle wave; at each waypoint it waits until
// the party's leader is within 112 pixels before heading for the next, and it stays at
// the last one for good. Its waypoints lie twenty and more cells apart, farther than the
// screen reaches, so it keeps within SIGHT of the leader: it takes no step that leaves
// it SIGHT or more from the leader and farther than it was, and a leader who has walked
// off (the paths wind) finds it coming back towards them, on the side of its target. It
// waits ahead where the player sees it, never at a waypoint out of sight.
// It glides only while no window is open and an area is the view; the bob goes on
// regardless. It acts only while on the stage.
//
// Waypoints are cells, a flat list of (x, y) pairs whose last pair is the current
// target. The woods quest owns the wisp and saves it in front of its own record: the
// position and the waypoints only; a loaded wisp starts a fresh glide to the last pair.
#include <vector>

#include "kit/ByteArray.h"
#include "kit/StageSprite.h"

namespace world::quest {

class WillWisp : public kit::StageSprite {
public:
    static constexpr int NEAR_SQUARED = 112 * 112;
    // Three cells from the leader, who stands mid-screen in a view ten cells across and
    // seven down: inside the view on every side, clear of the mini-map in its corner.
    static constexpr int SIGHT = 3 * 32;
    static constexpr int BOB_PERIOD = 16;
    static constexpr double BOB_HEIGHT = 5;
    // The record stores the count of values in one byte; an even count keeps whole pairs.
    static constexpr int MAX_VALUES = 254;

    WillWisp(int x, int y, std::vector<int> waypoints);

    int ct = 0;
    int curx, cury;
    int endX = 0, endY = 0, stX = 0, stY = 0;
    int interp = 0, total = 0;
    std::vector<int> waypoints;

    // Heads from where it is now for cell (x, y); the waypoints stay as they are.
    void setEnd(int x, int y);
    void enter_frame(kit::Event& e) override;
    void write(kit::ByteArray& out) const;
    // Throws kit's end-of-stream error when the record is cut short.
    static std::shared_ptr<WillWisp> read(kit::ByteArray& in);
    static double square(double x) { return x * x; }

private:
    void targetLastPair();
    void startGlide(int x, int y);
    // A new glide from where it is to the target it has.
    void restartGlide();
    void glide();
    void waitForParty();
    // The sprite of the party's first follower, null when no party is shown.
    static kit::DisplayObject* leader();
    // Whether a step to (x, y) would take the wisp out of the leader's sight.
    bool strays(int x, int y) const;
    bool outOfSight() const;
    // A glide's step towards the leader.
    void comeBack();
    void place();
};

} // namespace world::quest
