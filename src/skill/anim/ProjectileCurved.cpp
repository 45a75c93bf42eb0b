/*
 * Moves a picture along a cubic Bezier curve from a fixed start to the target's current place,
 * turning it along the curve's derivative.
 */
#include "skill/anim/ProjectileCurved.h"

#include <cmath>

namespace skill {

namespace {
constexpr double HALF_TURN = 180;
}

ProjectileCurved::ProjectileCurved(int index, double x0, double y0, FollowerRenderer& target, double up)
    : FlyingProjectile(index, index, target), x0(x0), y0(y0), up(up) {
    x = x0;
    y = y0;
}

void ProjectileCurved::fly(double t, double s, double tx, double ty) {
    // Control points straight above both ends.
    const double x1 = x0, y1 = y0 - up, x2 = tx, y2 = ty - up;
    // The two middle weights add up to 3/4 at t = 0.5, so up = 50 lifts the picture 37.5 pixels
    // above the midpoint of the ends.
    x = s * s * s * x0 + 3 * s * s * t * x1 + 3 * s * t * t * x2 + t * t * t * tx;
    y = s * s * s * y0 + 3 * s * s * t * y1 + 3 * s * t * t * y2 + t * t * t * ty;
    const double dx = -3 * s * s * x0 + (3 * s * s - 6 * s * t) * x1 + (6 * s * t - 3 * t * t) * x2 + 3 * t * t * tx;
    const double dy = -3 * s * s * y0 + (3 * s * s - 6 * s * t) * y1 + (6 * s * t - 3 * t * t) * y2 + 3 * t * t * ty;
    const double h = angle(0, 0, dx, dy);
    if (facesLeft(h)) {
        // Mirroring already turns the picture to the left, so a heading of 170 needs a rotation of
        // only -10.
        rotation = h - HALF_TURN;
        scaleX = -1;
    } else {
        rotation = h;
    }
}

} // namespace skill
