/*
 * Carries one picture along a list of followers fixed at construction. The count ct drives it: ct
 * / SPEED gives the number k of hops done, so targets[k - 1] is the follower last reached and
 * targets[k] the one being approached. Reaching a follower moves the start (sx, sy) onto it for
 * the next hop.
 */
#include "skill/anim/ProjectileChain.h"

#include <algorithm>
#include <cmath>

#include "battlescreen/FollowerRenderer.h"
#include "kit/DisplayObjectContainer.h"

namespace skill {

ProjectileChain::ProjectileChain(int index, double sx, double sy, FollowerRenderer& target)
    : Projectile(index, index), sx(sx), sy(sy) {
    auto* team = target.parent();
    if (!team) return;
    const int first = team->getChildIndex(&target);
    // The range is cut before dead followers are dropped, so they shorten the chain: a target at
    // index 3 of 5 sprites gives indices 3 and 4 at most.
    const int end = std::min(first + HOPS, team->numChildren());
    for (int i = first; i < end; ++i) {
        // The side containers hold follower sprites only; anything else is passed over.
        auto* sprite = dynamic_cast<FollowerRenderer*>(team->getChildAt(i));
        if (sprite && sprite->follower->hp() > 0) targets.push_back(sprite->sharedAs<FollowerRenderer>());
    }
    if (targets.empty()) {
        finish();
        return;
    }
    x = sx;
    y = sy;
    if (facesLeft(angle(sx, sy, target.x, target.y))) scaleX = -1;
}

void ProjectileChain::enter_frame(kit::Event&) {
    if (!tick()) return;
    const int n = static_cast<int>(targets.size());
    const int k = static_cast<int>(std::floor(std::min(ct / SPEED, static_cast<double>(n))));
    // With three targets the tints start at ct 4, 8 and 12 and clear at 7, 11 and 15, where the
    // chain ends.
    if (k >= 1 && ct >= SPEED * k + TINT_FRAMES) {
        if (auto reached = targets[k - 1].lock()) reached->hit = FollowerRenderer::NO_TINT;
        if (k == n) return finish();
    }
    if (k >= 1 && ct == SPEED * k) {
        if (auto reached = targets[k - 1].lock()) {
            reached->hit = col;
            sx = reached->x;
            sy = reached->y;
        }
        return;
    }
    if (k >= n) return;
    auto next = targets[k].lock();
    // When the next follower is gone, the picture waits in place for this hop.
    if (!next) return;
    const double f = (ct - SPEED * k) / SPEED;
    x = sx * (1 - f) + next->x * f;
    y = sy * (1 - f) + next->y * f;
}

} // namespace skill
