#pragma once
// The tomb's overlay: a drifting fog over the screen with a Darkness above it. The
// fog-and-darkness pair moves as one; this sprite hears "updatePos" from the area view
// and has its Darkness redraw measured from this sprite's position. The area view owns
// it and outlives it.
#include <memory>

#include "kit/Sprite.h"

class Fog;

namespace world {
class AreaRenderer;
}

namespace world::quest {

class Darkness;

class DarknessFog : public kit::Sprite {
public:
    static constexpr double FOG_ALPHA = 0.5;

    explicit DarknessFog(AreaRenderer& area);

    std::shared_ptr<Fog> fog;
    std::shared_ptr<Darkness> darkness;
};

} // namespace world::quest
