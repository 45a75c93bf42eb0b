#pragma once
// One icon of a follower's skill ring: the skill's picture on a background that
// switches to the selected one while the pointer is over it, dimmed when the skill is
// off, and (enabled skills only) a bar of the follower's wait for its next action,
// refreshed every frame while the icon is on the stage. Its parent is the ring.
#include <memory>

#include "kit/Sprite.h"

namespace kit {
class Event;
}

namespace _FollowerRenderer {

class SkillRingIcon : public kit::Sprite {
public:
    SkillRingIcon(int skill, bool enabled, double x, double y);
    std::shared_ptr<kit::Sprite> bg, bg_sel, time;
    bool isOver = false;
    void init(kit::Event& e);
    void destroy(kit::Event& e);
    void enter_frame(kit::Event& e);
    void over();
    void out();
};

} // namespace _FollowerRenderer
