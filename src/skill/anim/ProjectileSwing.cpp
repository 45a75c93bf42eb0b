/*
 * Moves a picture straight to the target while turning it by a fixed step.
 */
#include "skill/anim/ProjectileSwing.h"

#include "battlescreen/FollowerRenderer.h"

namespace skill {

namespace {
constexpr double UPRIGHT = 90;  // the pictures point up; turn them to face the flight
}

ProjectileSwing::ProjectileSwing(int index, double sx, double sy, FollowerRenderer& target)
    : FlyingProjectile(index, index, target), sx(sx), sy(sy) {
    x = sx;
    y = sy;
    const double a = angle(sx, sy, target.x, target.y);
    rotation = a - UPRIGHT;
    if (facesLeft(a)) {
        scaleX = -1;
        dr = -TURN;
    }
}

void ProjectileSwing::fly(double t, double s, double tx, double ty) {
    x = sx * s + tx * t;
    y = sy * s + ty * t;
    // Adds up over frames 1 to 9: with the target level on the right it goes from -90 to -9, on
    // the left from 90 to 9.
    rotation += dr;
}

} // namespace skill
