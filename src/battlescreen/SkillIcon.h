#pragma once
// The icon of a skill flashed over a follower that uses it: it fades in and out over
// 20 unpaused frames and then takes itself off its parent. Its creator adds it to the
// battle screen and keeps no reference.
#include "kit/Sprite.h"

namespace kit {
class Event;
}

namespace _FollowerRenderer {

class SkillIcon : public kit::Sprite {
public:
    static constexpr int FRAMES = 20;
    SkillIcon(int skill, double x, double y);
    void update(kit::Event& e);
    int ct = 0;
};

} // namespace _FollowerRenderer
