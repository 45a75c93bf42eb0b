/*
 * Picks the pictures, flashes and sound of a spell from a table indexed by the spell's id. The
 * table is filled once, during static initialisation, partly with plain functions and partly with
 * closures whose image, colour or sound is already bound. A cast looks up its entry and calls it
 * with the spell, the deity and the target sprite, which may be null. Closures can also wrap one
 * another, so that one animation is repeated on the sprites beside the target.
 */
#include "skill/anim/SpellAnim.h"

#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "battlescreen/FollowerRenderer.h"
#include "kit/DisplayObjectContainer.h"
#include "shell/Main.h"
#include "skill/Spell.h"
#include "skill/anim/ProjectileLinear.h"
#include "skill/anim/SkillAnim.h"

namespace skill {

namespace {
using Anim = SkillAnim;
}

// Touches no sprite, so the sound is heard even when the target is null.
void SpellAnim::advance(const Spell&, Deity&, FollowerRenderer*) { Main::playSFX("travel"); }

// The closure copies n and sound, so it stays valid in the table after this call returns. Pass
// false for sound when a wrapper such as chain plays it instead.
SpellAnim::AnimFunc SpellAnim::projectile(int n, bool sound) {
    return [n, sound](const Spell&, Deity&, FollowerRenderer* f) {
        if (!f) return;
        Anim::addEffect(*f, std::make_shared<ProjectileLinear>(Main::getProjectile(n), f->x, ABOVE_SCREEN, *f));
        if (sound) Anim::playSFXInstant(n);
    };
}

SpellAnim::AnimFunc SpellAnim::projectile_up(int n) {
    return [n](const Spell&, Deity&, FollowerRenderer* f) {
        if (!f) return;
        // Starts at y 176 instead of -16, so the picture rises to the sprite rather than dropping
        // on it.
        Anim::addEffect(*f, std::make_shared<ProjectileLinear>(Main::getProjectile(n), f->x, PANEL_Y, *f));
        Anim::playSFXInstant(n);
    };
}

void SpellAnim::daze(const Spell&, Deity&, FollowerRenderer* f) {
    if (!f) return;
    Anim::daze(nullptr, *f, nullptr);
    Anim::playSFXInstant(Anim::HOLY);
}

void SpellAnim::sacrifice(const Spell&, Deity&, FollowerRenderer* f) {
    if (!f) return;
    Anim::self_destruct(nullptr, *f, nullptr);
    Anim::playSFXInstant(Anim::DARK);
}

// Colour and peak alpha are bound per table entry, while the sound is the same for every colour.
SpellAnim::AnimFunc SpellAnim::magic(int color, double alpha) {
    return [color, alpha](const Spell&, Deity&, FollowerRenderer* f) {
        if (!f) return;
        Anim::addFlash(*f, Anim::onFirstSide(*f), {.image = Anim::MAGIC, .color = color, .max_a = alpha});
        Main::playSFX("magic");
    };
}

// Runs inner on the target first, then on the sprite before it and the one after it. The sound is
// played once here, so inner should be built silent or it would be heard up to three times.
SpellAnim::AnimFunc SpellAnim::chain(AnimFunc inner, int sound) {
    return [inner = std::move(inner), sound](const Spell& spell, Deity& deity, FollowerRenderer* f) {
        if (!f || !f->renderer) return;
        BattleRenderer& screen = *f->renderer;
        const bool players = f->follower->owner == screen.battle->player;
        kit::Sprite& side = players ? *screen.team1 : *screen.team2;
        // The index below only has meaning for a direct child of this side, so a sprite standing
        // elsewhere gets neither picture nor sound.
        if (f->parent() != &side) return;
        const int i = side.getChildIndex(f);
        // Neighbours are hit whatever their hit points.
        auto neighbour = [&side](int k) { return dynamic_cast<FollowerRenderer*>(side.getChildAt(k)); };
        inner(spell, deity, f);
        // The ends of the row have one neighbour: among three sprites, index 0 reaches 0 and 1,
        // index 1 reaches all three. A child that is not a FollowerRenderer casts to null, which
        // the inner animations used in the table ignore.
        if (i > 0) inner(spell, deity, neighbour(i - 1));
        if (i < side.numChildren() - 1) inner(spell, deity, neighbour(i + 1));
        Anim::playSFXInstant(sound);
    };
}

SpellAnim::AnimFunc SpellAnim::projectile_fade(int n, bool sound) {
    // Built once per table entry and copied into the closure, so casts reuse it.
    auto fade = Anim::projectile_fade(n, false);
    return [fade, n, sound](const Spell&, Deity&, FollowerRenderer* f) {
        if (!f) return;
        fade(nullptr, *f, f);
        if (sound) Anim::playSFXInstant(n);
    };
}

// Position is the spell id, so an entry inserted or removed in the middle shifts the animation of
// every later id.
const std::vector<SpellAnim::AnimFunc> SpellAnim::anim_func = [] {
    const AnimFunc adv = &SpellAnim::advance, dz = &SpellAnim::daze;
    return std::vector<AnimFunc>{
        projectile_fade(Anim::SUMMON),                     // 0 convert
        projectile(Anim::CHARGE),                          // 1 recharge
        adv,                                            // 2 advance
        projectile(Anim::EYE),                             // 3 stun
        projectile(Anim::HOLY),                            // 4 reveal
        adv,                                            // 5 retreat
        projectile_up(Anim::LEVITATE),                     // 6 levitate
        magic(0xF0F0B4, 0.75),                          // 7
        &SpellAnim::no_anim,                            // 8 reinforcements
        magic(0x888888, 1.0),                           // 9 smoke screen
        projectile(Anim::HEAL),                            // 10 heal
        projectile(Anim::HOLY),                            // 11
        dz,                                             // 12 divine strength
        dz,                                             // 13 divine blessing
        magic(0x53C300, 1.0),                           // 14
        projectile(Anim::ELEC),                            // 15
        projectile(Anim::HEAL),                            // 16 restore
        projectile(Anim::HEAL),                            // 17 revive
        projectile(Anim::EYE),                             // 18 curse
        chain(projectile_fade(Anim::INFERNO, false), Anim::INFERNO),  // 19
        magic(0x00FF00, 1.0),                           // 20 plague
        &SpellAnim::sacrifice,                          // 21 sacrifice
        magic(0x300060, 1.0),                           // 22
        chain(projectile(Anim::FIRE, false), Anim::FIRE),     // 23
        projectile(Anim::REANIMATE),                       // 24 reanimate
        projectile_fade(Anim::FIRE)};                      // 25
}();

void SpellAnim::show(const Spell& spell, Deity& deity, FollowerRenderer* target) {
    // With 26 entries, ids 0 to 25 pass; -1 and 26 return before the vector is indexed.
    if (spell.id < 0 || spell.id >= static_cast<int>(anim_func.size())) return;
    anim_func[spell.id](spell, deity, target);
}

} // namespace skill
