/*
 * Builds a small location of wall tiles with a round floor carved into it and hands it out as a
 * plain area. The caller's event set becomes the area's own.
 */
#include "placeholders/PlaceholderDanceHall.h"

#include "world/Events.h"
#include "world/Location.h"
#include "world/quest/BlockPuzzle.h"

namespace {
constexpr int SIZE = 2, START_X = 16, START_Y = 23, FLOOR = 1, RADIUS = 8, CENTRE = 16;

class Hall : public world::Location {
public:
    explicit Hall(std::shared_ptr<world::Events> eventSet)
        : world::Location(world::quest::BlockPuzzle::WALL, nullptr, SIZE, SIZE) {
        events = std::move(eventSet);
        drawCircle(FLOOR, CENTRE, CENTRE, RADIUS);
        // This strip runs from the centre (16, 16) down to row 23, so the start cell is floor and
        // joined to the middle.
        for (int y = CENTRE; y <= START_Y; ++y) setTile(CENTRE, y, world::Tile::at(FLOOR));
    }
    int startX() const override { return START_X; }
    int startY() const override { return START_Y; }
    bool canUseRope() const override { return false; }
};
} // namespace

std::shared_ptr<world::Area> PlaceholderDanceHall::create(std::shared_ptr<world::Events> events) {
    return std::make_shared<Hall>(std::move(events));
}
