#pragma once
// A shot lobbed at a follower sprite along a cubic curve that rises `up` pixels above
// both ends, the picture turned along its heading (and mirrored once it heads left).
#include "skill/anim/Projectile.h"

namespace skill {

class ProjectileCurved : public FlyingProjectile {
public:
    ProjectileCurved(int index, double x0, double y0, FollowerRenderer& target, double up);
    double x0, y0, up;

protected:
    void fly(double t, double s, double tx, double ty) override;
};

} // namespace skill
