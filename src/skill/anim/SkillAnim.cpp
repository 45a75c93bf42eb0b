/*
 * Turns a skill into effects on the battle screen. show() looks the skill's id up in anim_func,
 * and the function found there builds effect objects, hands them to addEffect() and asks for a
 * sound. The projectile makers return lambdas that hold an effect number, from which the picture
 * cell, the hit colour and the sound follow. The tables are filled during static initialization,
 * while cells and sprites are looked up only when an animation runs.
 */
#include "skill/anim/SkillAnim.h"

#include "battlescreen/BattleRenderer.h"
#include "battlescreen/FollowerRenderer.h"
#include "effects/LightAnim.h"
#include "effects/Shake.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "skill/anim/ProjectileChain.h"
#include "skill/anim/ProjectileCurved.h"
#include "skill/anim/ProjectileFade.h"
#include "skill/anim/ProjectileLinear.h"
#include "skill/anim/ProjectileSwing.h"

namespace skill {

namespace {

constexpr int ANIM_RED = 0xFF1111, ANIM_YELLOW = 0xFFFF11;
constexpr int ANIM_NO_TINT = FollowerRenderer::NO_TINT;
// A curve climbs to three quarters of its rise, so this peaks 75 pixels above the midpoint of the
// flight.
constexpr int UP_HIGH = 100;

// The projectile constructors take a core-sheet cell, not an effect number; getColor() gets back
// to the number by subtracting PROJECTILE_ST.
int projectileCell(int n) { return Main::getProjectile(n); }

// A skill without a target sprite shows nothing but still sounds.
template <class P, class... Args>
void flyProjectile(FollowerRenderer& user, FollowerRenderer* target, int n, Args... args) {
    // Only the user's position at launch is passed on, so the flight does not depend on the user's
    // sprite afterwards.
    if (target) SkillAnim::addEffect(user, std::make_shared<P>(projectileCell(n), user.x, user.y, *target, args...));
    SkillAnim::playSFX(n);
}

} // namespace

// Indexed by effect number. Effects 28 and 29 have no entry and get 0 from getColor(); SUMMON (24)
// holds NO_TINT, so its fade leaves the follower untinted.
const std::array<int, 28> SkillAnim::colors = {
    ANIM_RED, ANIM_RED,    ANIM_RED,    ANIM_RED, ANIM_RED,     ANIM_RED, ANIM_RED,    ANIM_RED, ANIM_RED, ANIM_RED,
    ANIM_RED, ANIM_RED,    ANIM_RED,    ANIM_RED, 0x333333,     ANIM_RED, ANIM_YELLOW, 0x11FF11, 0x1133FF, ANIM_RED,
    0x11FF11, ANIM_YELLOW, ANIM_YELLOW, 0x333333, ANIM_NO_TINT, ANIM_RED, ANIM_RED,    0x80FFFF};

// The position is also the priority playSFX() asks with, so moving an entry changes both what is
// heard and what wins a frame.
const std::array<const char*, SkillAnim::EFFECTS> SkillAnim::sound_effects = {
    "arrow", "arrow",  "earth",  "sword",  "sword", "sword",  "summon", "physical", "fire",   "water",
    "earth", "air",    "holy",   "dark",   "eye",   "elec",   "charge", "poison",   "ice",    "poison",
    "ghost", "holy",   "dark",   "dark",   "summon", "air",   "fire",   "air",      "magic",  "earthquake"};

// Must stay defined above anim_func: statics of one source file are initialized in order, and the
// table copies this function.
const SkillAnim::AnimFunc SkillAnim::physical = SkillAnim::projectile_linear(SkillAnim::FIST);

// The position is the skill id, so inserting or removing an entry midway gives all later ids the
// wrong animation. Ids with nothing to show or hear keep their place with no_anim or hide.
const std::vector<SkillAnim::AnimFunc> SkillAnim::anim_func = [] {
    using S = SkillAnim;
    const AnimFunc weapon = &S::weapon, no_anim = &S::no_anim, hide = &S::hide, phys = S::physical;
    return std::vector<AnimFunc>{
        // 0-9
        weapon, weapon, weapon, weapon, no_anim, phys, phys, no_anim, phys, phys,
        // 10-19
        no_anim, S::projectile_linear(HEAL), hide, phys, phys, phys, S::projectile_linear(EYE), phys,
        S::projectile_linear(EYE), phys,
        // 20-29
        S::projectile_linear(ELEC), phys, phys, S::invlinear(SOUL), phys, phys, S::invlinear(SOUL), &S::harden,
        S::projectile_linear(ELEC), phys,
        // 30-39
        no_anim, &S::self_destruct, S::magic(0xF0F0B4, 0.75), &S::song, &S::daze, S::projectile_fade(SUMMON),
        &S::shuffle, S::projectile_linear(FIRE), S::projectile_linear(FIRE), S::projectile_linear(FIRE),
        // 40-49
        S::projectile_curved(FIRE), weapon, S::chain(INFERNO), S::projectile_linear(WATER), S::projectile_curved(WATER),
        S::projectile_linear(WATER), S::magic(0x0080FF, 1), S::projectile_curved(EARTH), S::projectile_fade(SUMMON),
        &S::earthquake,
        // 50-59
        S::projectile_fade(SUMMON), S::projectile_linear(AIR), S::projectile_linear(LEVITATE), S::projectile_linear(AIR),
        S::chain(TORNADO), &S::daze2, S::projectile_linear(HEAL), S::projectile_linear(HOLY), weapon, &S::daze,
        // 60-69
        S::projectile_curved(HOLY, UP_HIGH), S::projectile_linear(HEAL), S::projectile_curved(DARK),
        S::projectile_linear(DARK), S::projectile_linear(EYE), S::magic(0x300060, 1), phys, &S::swarm,
        S::projectile_curved(ELEC, UP_HIGH), S::projectile_linear(ELEC),
        // 70-79
        S::chain(ELEC), S::projectile_linear(ELEC), S::projectile_linear(CHARGE), &S::storm, S::projectile_swing(SWORD),
        S::projectile_swing(SWORD), S::projectile_linear(POISON), S::projectile_linear(POISON),
        S::projectile_linear(POISON), weapon,
        // 80-89
        S::magic(0x00FF00, 1), S::projectile_linear(POISON), S::magic(0x53C300, 0.75), &S::draining_vines,
        S::magic(0xFA678A, 1), S::projectile_linear(ICE), S::projectile_linear(ICE), S::projectile_linear(ICE), weapon,
        &S::storm,
        // 90-98
        S::projectile_linear(UNDEAD), S::projectile_linear(UNDEAD), S::projectile_linear(REANIMATE),
        S::projectile_swing(SWORD), S::projectile_linear(EYE), S::projectile_linear(GHOST), S::projectile_linear(GHOST),
        S::invlinear(SOUL), no_anim};
}();

void SkillAnim::show(const Skill& skill, FollowerRenderer& user, FollowerRenderer* target) {
    if (skill.id < 0 || skill.id >= static_cast<int>(anim_func.size())) return;
    // The skill is never null on this path; the null that mutes daze() and self_destruct() can
    // only come from a call that bypasses show().
    anim_func[skill.id](&skill, user, target);
}

bool SkillAnim::onFirstSide(const FollowerRenderer& sprite) {
    return sprite.renderer && sprite.parent() == sprite.renderer->team1.get();
}

// A sprite whose parent is not team1 is taken to be on team2, so it gets team1 as its opponent.
std::shared_ptr<kit::Sprite> SkillAnim::opposingSide(const FollowerRenderer& sprite) {
    if (!sprite.renderer) return nullptr;
    return onFirstSide(sprite) ? sprite.renderer->team2 : sprite.renderer->team1;
}

void SkillAnim::addEffect(FollowerRenderer& user, std::shared_ptr<kit::DisplayObject> effect) {
    if (user.renderer) user.renderer->addChild(std::move(effect));
}

void SkillAnim::addFlash(FollowerRenderer& user, bool unmirrored, const LightAnim::Options& options) {
    addEffect(user, std::make_shared<LightAnim>(unmirrored, options));
}

// ---- Colours and sounds ----

int SkillAnim::getColor(int index) {
    // Cells below PROJECTILE_ST belong to no effect. For cell PROJECTILE_ST + 17, n is 17 and the
    // colour is 0x11FF11.
    if (index < Main::PROJECTILE_ST) return ANIM_NO_TINT;
    const int n = index - Main::PROJECTILE_ST;
    return n < static_cast<int>(colors.size()) ? colors[n] : 0;
}

void SkillAnim::_playSFX(const std::string& name, int priority) {
    // The cast also gives null for a null view, so one test covers both no view and a view of
    // another kind.
    auto* view = Main::instance ? dynamic_cast<BattleRenderer*>(Main::instance->getView()) : nullptr;
    if (view) view->playSFX(name, priority);
}

void SkillAnim::playSFX(int n) {
    // ICE asks for "ice" with priority 18 and so outranks FIRE with 8. The range test matters
    // because weapon() passes a number read from the equipment.
    if (n >= 0 && n < EFFECTS) _playSFX(sound_effects[n], n);
}

void SkillAnim::playSFXInstant(int n) {
    if (n >= 0 && n < EFFECTS) Main::playSFX(sound_effects[n]);
}

// ---- Makers ----

SkillAnim::AnimFunc SkillAnim::projectile_linear(int n) {
    return [n](const Skill*, FollowerRenderer& user, FollowerRenderer* target) {
        flyProjectile<ProjectileLinear>(user, target, n);
    };
}

SkillAnim::AnimFunc SkillAnim::invlinear(int n) {
    return [n](const Skill*, FollowerRenderer& user, FollowerRenderer* target) {
        // Start and goal are swapped: the picture leaves the target's place and flies to the user,
        // who takes the tint.
        if (target) addEffect(user, std::make_shared<ProjectileLinear>(projectileCell(n), target->x, target->y, user));
        playSFX(n);
    };
}

SkillAnim::AnimFunc SkillAnim::projectile_swing(int n) {
    return [n](const Skill*, FollowerRenderer& user, FollowerRenderer* target) {
        flyProjectile<ProjectileSwing>(user, target, n);
    };
}

SkillAnim::AnimFunc SkillAnim::projectile_curved(int n, int up) {
    return [n, up](const Skill*, FollowerRenderer& user, FollowerRenderer* target) {
        flyProjectile<ProjectileCurved>(user, target, n, static_cast<double>(up));
    };
}

SkillAnim::AnimFunc SkillAnim::chain(int n) {
    return [n](const Skill*, FollowerRenderer& user, FollowerRenderer* target) {
        if (target) {
            auto hops = std::make_shared<ProjectileChain>(projectileCell(n), user.x, user.y, *target);
            // A chain without living followers must not reach the screen; the sound below plays
            // either way.
            if (hops->isShown()) addEffect(user, hops);
        }
        playSFX(n);
    };
}

SkillAnim::AnimFunc SkillAnim::projectile_fade(int n, bool sound) {
    return [n, sound](const Skill*, FollowerRenderer& user, FollowerRenderer* target) {
        // Without a target the picture goes over the first sprite of the user's own side. If that
        // side is empty, target stays null and the fade tints nobody.
        if (!target && user.renderer) {
            auto& own = user.isFirstTeam ? *user.renderer->team1 : *user.renderer->team2;
            if (own.numChildren() > 0) target = dynamic_cast<FollowerRenderer*>(own.getChildAt(0));
        }
        addEffect(user, std::make_shared<ProjectileFade>(projectileCell(n), target));
        if (sound) playSFX(n);
    };
}

SkillAnim::AnimFunc SkillAnim::magic(int color, double alpha) {
    return [color, alpha](const Skill*, FollowerRenderer& user, FollowerRenderer*) {
        addFlash(user, !onFirstSide(user), {.image = MAGIC, .color = color, .max_a = alpha});
        // Borrows only the sound of effect 25, which is "air" with priority 25.
        playSFX(TORNADO);
    };
}

} // namespace skill
