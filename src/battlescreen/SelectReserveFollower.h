#pragma once
// One portrait of the reserve picker's row: the follower's picture with its bars. A
// release over it picks the follower, unless the follower has no hit points left or the
// picker is paused (closing, or another window above it).
#include <functional>
#include <memory>

#include "kit/Sprite.h"

class Follower;

namespace kit {
class MouseEvent;
}

namespace ui {

class SelectReserveFollower : public kit::Sprite {
public:
    using OnPick = std::function<void(const std::shared_ptr<Follower>&)>;
    SelectReserveFollower(std::shared_ptr<Follower> follower, double x, double y, OnPick onPick);

    std::shared_ptr<Follower> follower;

private:
    void mouse_up(kit::MouseEvent& e);
    OnPick onPick;
};

}  // namespace ui
