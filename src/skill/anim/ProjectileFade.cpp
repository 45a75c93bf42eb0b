/*
 * Fades a picture in and out at a spot taken once, then tints the follower if it was given one.
 */
#include "skill/anim/ProjectileFade.h"

#include "battlescreen/FollowerRenderer.h"
#include "shell/Main.h"

namespace skill {

ProjectileFade::ProjectileFade(int index, FollowerRenderer* target) : Projectile(index, index), aimed_(target) {
    if (target) {
        this->target = target->sharedAs<FollowerRenderer>();
        x = target->x;
        y = target->y;
    }
    alpha = 0;
}

bool ProjectileFade::held() const { return Main::isPaused2(); }

void ProjectileFade::enter_frame(kit::Event&) {
    if (!tick()) return;
    auto aim = target.lock();
    // A null aim alone could also mean that no follower was given; that case must run on to the
    // end.
    if (aimed_ && !aim) return finish();
    if (ct < SPEED) {
        // Frame 3 gives 0.6, frame 5 gives 1 and frame 8 gives 0.4.
        alpha = (ct <= PEAK ? ct : SPEED - ct) / PEAK;
        return;
    }
    alpha = 0;
    if (aim) aim->hit = col;
    if (ct < IMPACT_END) return;
    if (aim) aim->hit = FollowerRenderer::NO_TINT;
    finish();
}

} // namespace skill
