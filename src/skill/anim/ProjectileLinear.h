#pragma once
// A picture flying straight from a start point onto a follower sprite, mirrored when
// the follower lies to the left. The levitation picture (effect 27) is drawn with the
// air picture but keeps its own hit colour.
#include "skill/anim/Projectile.h"

namespace skill {

class ProjectileLinear : public FlyingProjectile {
public:
    ProjectileLinear(int index, double sx, double sy, FollowerRenderer& target);
    double sx, sy;

protected:
    void fly(double t, double s, double tx, double ty) override;
};

} // namespace skill
