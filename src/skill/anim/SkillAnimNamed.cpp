// The skills whose look is more than one projectile of a fixed effect: weapon
// attacks, flashes with shakes and vines, and the sound-only skills.
#include "battlescreen/BattleRenderer.h"
#include "battlescreen/FollowerRenderer.h"
#include "effects/LightAnim.h"
#include "effects/Shake.h"
#include "kit/DisplayObjectContainer.h"
#include "model/Equipment.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "skill/anim/ProjectileCurved.h"
#include "skill/anim/ProjectileFade.h"
#include "skill/anim/ProjectileLinear.h"
#include "skill/anim/ProjectileSwing.h"
#include "skill/anim/SkillAnim.h"

namespace skill {

namespace {

// The one melee weapon whose picture flies straight instead of swinging.
constexpr int THROWN = 5;
constexpr int EARTHQUAKE_FRAMES = 10, EARTHQUAKE_POWER = 5;
constexpr int VINE_REACH = 5;  // the user at index i draws from up to 5 - i enemies
// The same number as FIST, so effect sounds numbered 8 or more outrank the skills that use it.
constexpr int LOW_PRIORITY = 7;

// The selected weapon of the list, or null when the slot is empty.
const Equipment* selected(const std::vector<Equipment::Ptr>& list, int index) {
    // Null covers an index outside the list as well as an empty entry. The pointer is borrowed, so
    // it must not outlive the list's entry.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}

} // namespace

// Picks the ranged or the melee list by the skill's weapon kind; a null skill counts as melee. The
// weapon's own effect number then gives the picture, the hit colour and the sound.
void SkillAnim::weapon(const Skill* skill, FollowerRenderer& user, FollowerRenderer* target) {
    const Follower& f = *user.follower;
    const bool ranged = skill && skill->weapon == Skill::RANGED_WEAPON;
    const Equipment* w = ranged ? selected(f.ranged, f.sel_ranged) : selected(f.melee, f.sel_melee);
    if (!w) return;  // no weapon in the slot: nothing to show or hear
    const int p = w->projectile;
    const int picture = Main::getProjectile(p);
    if (target) {
        // Tested before THROWN, so a ranged weapon with that effect number still flies in a curve.
        if (ranged)
            addEffect(user, std::make_shared<ProjectileCurved>(picture, user.x, user.y, *target, UP));
        else if (p == THROWN)
            addEffect(user, std::make_shared<ProjectileLinear>(picture, user.x, user.y, *target));
        else
            addEffect(user, std::make_shared<ProjectileSwing>(picture, user.x, user.y, *target));
    }
    playSFX(p);
}

void SkillAnim::earthquake(const Skill*, FollowerRenderer& user, FollowerRenderer*) {
    // The shake is given the enemies' container, not the whole screen; off a battle screen there
    // is no container and it is skipped.
    if (auto side = opposingSide(user)) Shake::start(side, {.ct = EARTHQUAKE_FRAMES, .power = EARTHQUAKE_POWER});
    addFlash(user, !onFirstSide(user), {.image = MAGIC, .color = 0xD06800, .max_a = 1.0});
    // 29 is the highest effect number, so this outranks the sounds of effects 0 to 28.
    _playSFX("earthquake", CRYSTAL);
}

// The side flag is the reverse of the one that magic(), storm() and earthquake() pass. A null
// skill gives the flash without its sound, while daze2() sounds regardless.
void SkillAnim::daze(const Skill* skill, FollowerRenderer& user, FollowerRenderer*) {
    addFlash(user, onFirstSide(user), {});
    if (skill) playSFX(HOLY);
}

void SkillAnim::daze2(const Skill*, FollowerRenderer& user, FollowerRenderer*) {
    addFlash(user, onFirstSide(user), {.max_a = 1.0, .noBlue = true});
    playSFX(HOLY);
}

void SkillAnim::storm(const Skill*, FollowerRenderer& user, FollowerRenderer*) {
    addFlash(user, !onFirstSide(user), {.image = STORM, .max_a = 1.0});
    // The same request as playSFX(PLANT), since entry 28 is "magic".
    _playSFX("magic", PLANT);
}

void SkillAnim::draining_vines(const Skill*, FollowerRenderer& user, FollowerRenderer*) {
    auto* own = user.parent();
    auto enemies = opposingSide(user);
    if (own && enemies) {
        // A user at index 0 facing 5 enemies draws from 5, at index 3 from 2; from index 5 on, k
        // is zero or negative and the loop does not run.
        const int k = std::min(VINE_REACH - own->getChildIndex(&user), enemies->numChildren());
        for (int i = 0; i < k; ++i) {
            auto* enemy = dynamic_cast<FollowerRenderer*>(enemies->getChildAt(i));
            // A dead enemy still uses up its place among the k; nobody further back is taken
            // instead.
            if (!enemy || enemy->follower->hp() == 0) continue;
            // Flies from the enemy to the user, so it is the user who takes SOUL's tint.
            addEffect(user, std::make_shared<ProjectileLinear>(Main::getProjectile(SOUL), enemy->x, enemy->y, user));
        }
    }
    // Added after the vines, so it lies above them.
    addFlash(user, !onFirstSide(user), {.image = MAGIC, .color = 0x53C300, .max_a = 0.75});
    _playSFX("magic", PLANT);
}

void SkillAnim::self_destruct(const Skill* skill, FollowerRenderer& user, FollowerRenderer*) {
    // The user is its own target: FIRE's picture fades over it and then tints it, while the sound
    // below is DARK's.
    addEffect(user, std::make_shared<ProjectileFade>(Main::getProjectile(FIRE), &user));
    addFlash(user, !onFirstSide(user), {.image = MAGIC, .color = 0xF03000, .max_a = 1.0});
    if (skill) playSFX(DARK);
}

// "song" and "travel" are not in sound_effects, so these four skills ask for them by name.
void SkillAnim::song(const Skill*, FollowerRenderer&, FollowerRenderer*) { _playSFX("song", LOW_PRIORITY); }
void SkillAnim::swarm(const Skill*, FollowerRenderer&, FollowerRenderer*) { _playSFX("song", LOW_PRIORITY); }
void SkillAnim::shuffle(const Skill*, FollowerRenderer&, FollowerRenderer*) { _playSFX("travel", LOW_PRIORITY); }
void SkillAnim::harden(const Skill*, FollowerRenderer&, FollowerRenderer*) { _playSFX("travel", LOW_PRIORITY); }

} // namespace skill
