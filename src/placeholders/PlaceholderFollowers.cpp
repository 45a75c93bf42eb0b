/*
 * Draws the party as coloured squares and centres the view on its leader. The leader's position
 * lives in the area, in pixels, and both the view offset and the drawing read it back through getX
 * and getY.
 */
#include "placeholders/PlaceholderFollowers.h"

#include "Main.h"
#include "placeholders/PlaceholderArea.h"
#include "placeholders/PlaceholderAreaRenderer.h"

namespace {
constexpr uint32_t LEADER = 0xFFE981, OTHERS = 0xB0A060;
constexpr double MARKER = 20, TRAIL = 6;
} // namespace

PlaceholderFollowers::PlaceholderFollowers(PlaceholderAreaRenderer& view,
                                           std::vector<std::shared_ptr<Follower>> list, int x, int y)
    : followers(std::move(list)), area_(view.area) {
    // Must come before the view is moved and the party drawn, as both read this position. Without
    // an area the party stands at 0, 0.
    if (area_) {
        area_->partyX = static_cast<double>(x) * Main::TILE_SIZE;
        area_->partyY = static_cast<double>(y) * Main::TILE_SIZE;
    }
    // Offset plus leader position gives (WIDTH - TILE_SIZE) / 2, which puts the leader's tile in
    // the middle.
    view.object->x = (Main::WIDTH - Main::TILE_SIZE) / 2 - getX();
    view.object->y = (Main::HEIGHT - Main::TILE_SIZE) / 2 - getY();
    mouseEnabled = false;
    draw();
}

void PlaceholderFollowers::setFollowers(std::vector<std::shared_ptr<Follower>> list) {
    followers = std::move(list);
    draw();
}

double PlaceholderFollowers::getX() const { return area_ ? area_->partyX : 0; }

double PlaceholderFollowers::getY() const { return area_ ? area_->partyY : 0; }

// The others trail to the left of the leader, the leader is drawn last (on top).
void PlaceholderFollowers::draw() {
    auto& g = graphics();
    g.clear();
    double inset = (Main::TILE_SIZE - MARKER) / 2;
    // Counts down from the last follower to 0, and does nothing for an empty party. Follower 2
    // lies 12 pixels left of the leader.
    for (size_t i = followers.size(); i-- > 0;) {
        g.beginFill(i == 0 ? LEADER : OTHERS, 1);
        g.drawRect(getX() + inset - TRAIL * static_cast<double>(i), getY() + inset, MARKER, MARKER);
        g.endFill();
    }
}
