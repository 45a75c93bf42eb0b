/*
 * Moves a picture in a straight line from its fixed start to wherever the target is now, with the
 * mirroring decided once at construction.
 */
#include "skill/anim/ProjectileLinear.h"

#include "battlescreen/FollowerRenderer.h"
#include "shell/Main.h"
#include "skill/anim/SkillAnim.h"

namespace skill {

namespace {
int pictureOf(int index) {
    return index == Main::getProjectile(SkillAnim::LEVITATE) ? Main::getProjectile(SkillAnim::AIR) : index;
}
} // namespace

// The base gets the unchanged index for the hit colour, and pictureOf(index) for the drawing only.
ProjectileLinear::ProjectileLinear(int index, double sx, double sy, FollowerRenderer& target)
    : FlyingProjectile(index, pictureOf(index), target), sx(sx), sy(sy) {
    x = sx;
    y = sy;
    if (facesLeft(angle(sx, sy, target.x, target.y))) scaleX = -1;
}

void ProjectileLinear::fly(double t, double s, double tx, double ty) {
    x = sx * s + tx * t;
    y = sy * s + ty * t;
}

} // namespace skill
