#pragma once
// One follower target of the item and spell windows: the follower's picture with its
// bars, darkened while it is not a valid target for the target kind (kind 3 wants a
// fallen follower, kind 4 a living one with a mana pool, any other a living one). A
// release on a lit target hands the follower to the select function; a target without
// one only shows.
#include <cstdint>
#include <functional>
#include <memory>

#include "kit/Sprite.h"

class Follower;

namespace kit {
class MouseEvent;
}

namespace ui::_ItemInfo {

class SelectFollower : public kit::Sprite {
public:
    using SelectFunc = std::function<bool(Follower&)>;
    static constexpr int FALLEN = 3, NEEDS_MANA = 4;
    static constexpr double DARK = 0.25;

    SelectFollower(std::shared_ptr<Follower> follower, double x, double y, int32_t target, SelectFunc selectFunc);

    static bool isValid(const Follower& f, int32_t target);
    // Re-judges the follower and draws it again with its current bars.
    virtual void update();
    virtual void mouse_up(kit::MouseEvent& e);

    std::shared_ptr<Follower> follower;
    int32_t target;
    SelectFunc selectFunc;
    bool disabled = false;

private:
    void shade();
};

}  // namespace ui::_ItemInfo
