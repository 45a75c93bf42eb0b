#pragma once
// Stand-in for the party sprite on an area (world::Followers) until the party can walk:
// one marker per follower, the leader in front on its tile; the view's object layer is
// moved so that the leader stands in the middle of the screen.
#include <memory>
#include <vector>

#include "kit/Sprite.h"

class Follower;
class PlaceholderArea;
class PlaceholderAreaRenderer;

class PlaceholderFollowers : public kit::Sprite {
public:
    PlaceholderFollowers(PlaceholderAreaRenderer& view, std::vector<std::shared_ptr<Follower>> followers, int x,
                         int y);

    std::vector<std::shared_ptr<Follower>> followers;
    // Redraws the party with these followers.
    void setFollowers(std::vector<std::shared_ptr<Follower>> list);
    // The walking leader's position in pixels.
    double getX() const;
    double getY() const;

private:
    void draw();
    std::shared_ptr<PlaceholderArea> area_;
};
