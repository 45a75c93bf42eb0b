#pragma once
// A picture hopping over up to three follower sprites: the target and the next two
// sprites of its container, living followers only. Each hop takes four frames; the
// follower reached is tinted for three frames and is the start of the next hop. A
// chain that finds no living follower is not shown (isShown false) and never runs.
#include <vector>

#include "skill/anim/Projectile.h"

namespace skill {

class ProjectileChain : public Projectile {
public:
    static constexpr int SPEED = 4;
    static constexpr int HOPS = 3;
    static constexpr int TINT_FRAMES = 3;
    ProjectileChain(int index, double sx, double sy, FollowerRenderer& target);
    double sx, sy;
    std::vector<std::weak_ptr<FollowerRenderer>> targets;
    bool isShown() const { return !targets.empty(); }
    void enter_frame(kit::Event& e) override;
};

} // namespace skill
