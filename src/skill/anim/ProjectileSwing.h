#pragma once
// A weapon swung at a follower sprite: the picture flies straight from a start point
// to the follower, turning 9 degrees a frame (the other way, and mirrored, when the
// follower lies to the left).
#include "skill/anim/Projectile.h"

namespace skill {

class ProjectileSwing : public FlyingProjectile {
public:
    static constexpr double TURN = 9;
    ProjectileSwing(int index, double sx, double sy, FollowerRenderer& target);
    double sx, sy;
    double dr = TURN;

protected:
    void fly(double t, double s, double tx, double ty) override;
};

} // namespace skill
