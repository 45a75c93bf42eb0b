/*
 * Counts the frames that projectiles share and flies one kind of them to a single target. An
 * enter_frame here or in a subclass asks tick() first, which raises ct and refuses once finish()
 * has run or held() says to wait. FlyingProjectile then passes its progress to fly(), tints the
 * target on arrival and clears the tint before finish().
 */
#include "skill/anim/Projectile.h"

#include <cmath>
#include <numbers>

#include "battlescreen/FollowerRenderer.h"
#include "kit/DisplayObjectContainer.h"
#include "kit/Event.h"
#include "shell/Main.h"
#include "skill/anim/SkillAnim.h"

namespace skill {

namespace {
// The 32 x 32 picture's top-left corner, so that its centre lies on the sprite's origin.
constexpr double PICTURE_CORNER = -15.5;
} // namespace

Projectile::Projectile(int index, int picture) : kit::StageSprite({.frames = true}), col(SkillAnim::getColor(index)) {
    Main::drawCore(graphics(), {PICTURE_CORNER, PICTURE_CORNER, static_cast<double>(picture)});
}

bool Projectile::held() const { return Main::isPaused(); }

bool Projectile::tick() {
    if (done_ || held()) return false;
    ct += 1;
    return true;
}

void Projectile::finish() {
    done_ = true;
    kit::Event none(kit::Event::REMOVED_FROM_STAGE);
    destroy(none);
    // The parent may hold the last reference: keep this alive until the call returns.
    auto keep = sharedAs<Projectile>();
    if (auto* p = parent()) p->removeChild(this);
}

// The result runs from -180 to 180; a target straight below gives 90, which facesLeft() does not
// count as left.
double Projectile::angle(double px, double py, double tx, double ty) {
    return std::atan2(ty - py, tx - px) * 180 / std::numbers::pi;
}

FlyingProjectile::FlyingProjectile(int index, int picture, FollowerRenderer& target)
    : Projectile(index, picture), target(target.sharedAs<FollowerRenderer>()) {}

void FlyingProjectile::enter_frame(kit::Event&) {
    if (!tick()) return;
    auto aim = target.lock();
    if (!aim) return finish();
    if (ct < SPEED) {
        // ct is a double, so nothing is truncated: frame 3 gives t = 0.3, and the last visible
        // frame gives 0.9.
        const double t = ct / SPEED;
        fly(t, 1 - t, aim->x, aim->y);
        return;
    }
    alpha = 0;
    // Set again on frames 10 to 12, so a tint that another projectile clears meanwhile comes back.
    aim->hit = col;
    if (ct < IMPACT_END) return;
    aim->hit = FollowerRenderer::NO_TINT;
    finish();
}

} // namespace skill
