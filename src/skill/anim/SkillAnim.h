#pragma once
// How every skill looks in battle: one animation per skill id, which adds its
// projectiles, light flashes or shake to the battle screen of the user's sprite and
// asks that screen for its sound (one sound a frame, the highest priority winning).
// The effect numbers 0 to 29 tie together a projectile picture, a sound and a hit
// colour. Everything here is stateless: each call makes new effect objects, which the
// battle screen owns until they end and remove themselves. Outside battle,
// playSFXInstant plays an effect's sound at once.
#include <array>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "effects/LightAnim.h"

class FollowerRenderer;
class BattleRenderer;
namespace kit {
class DisplayObject;
class Sprite;
}

namespace skill {

class Skill;

class SkillAnim {
public:
    // (skill or null, user's sprite, target's sprite or null).
    using AnimFunc = std::function<void(const Skill*, FollowerRenderer&, FollowerRenderer*)>;

    static constexpr int UP = 50;  // the rise of a lobbed shot, in pixels
    // Effect numbers.
    static constexpr int SWORD = 3, FIST = 7, FIRE = 8, WATER = 9, EARTH = 10, AIR = 11, HOLY = 12, DARK = 13,
                         EYE = 14, ELEC = 15, CHARGE = 16, POISON = 17, ICE = 18, UNDEAD = 19, GHOST = 20, HEAL = 21,
                         REANIMATE = 22, SOUL = 23, SUMMON = 24, TORNADO = 25, INFERNO = 26, LEVITATE = 27,
                         PLANT = 28, CRYSTAL = 29;
    static constexpr int EFFECTS = 30;
    // Flash pictures of the battle sheet: the storm, and the magic flash.
    static constexpr int STORM = 14, MAGIC = 15;

    static const std::array<int, 28> colors;
    static const std::array<const char*, EFFECTS> sound_effects;
    static const AnimFunc physical;
    // Index = skill id, 0 to 98.
    static const std::vector<AnimFunc> anim_func;

    // The animation of the skill's id; an id without one shows nothing.
    static void show(const Skill& skill, FollowerRenderer& user, FollowerRenderer* target);

    // The hit colour of core-sheet cell `index`: white below the projectiles, black past the table.
    static int getColor(int index);
    // Asks the battle screen for effect n's sound with priority n; nothing outside 0..29.
    static void playSFX(int n);
    // Asks the battle screen for the named sound; dropped when no battle is shown.
    static void _playSFX(const std::string& name, int priority);
    // Plays effect n's sound at once, in battle or not; nothing outside 0..29.
    static void playSFXInstant(int n);

    // Makers.
    static AnimFunc projectile_linear(int n);
    static AnimFunc invlinear(int n);
    static AnimFunc projectile_swing(int n);
    static AnimFunc projectile_curved(int n, int up = UP);
    static AnimFunc chain(int n);
    static AnimFunc projectile_fade(int n, bool sound = true);
    static AnimFunc magic(int color, double alpha);

    // Named animations.
    static void hide(const Skill*, FollowerRenderer&, FollowerRenderer*) {}
    static void no_anim(const Skill*, FollowerRenderer&, FollowerRenderer*) {}
    static void weapon(const Skill* skill, FollowerRenderer& user, FollowerRenderer* target);
    static void earthquake(const Skill* skill, FollowerRenderer& user, FollowerRenderer* target);
    static void daze(const Skill* skill, FollowerRenderer& user, FollowerRenderer* target);
    static void daze2(const Skill* skill, FollowerRenderer& user, FollowerRenderer* target);
    static void storm(const Skill* skill, FollowerRenderer& user, FollowerRenderer* target);
    static void draining_vines(const Skill* skill, FollowerRenderer& user, FollowerRenderer* target);
    static void self_destruct(const Skill* skill, FollowerRenderer& user, FollowerRenderer* target);
    static void song(const Skill* skill, FollowerRenderer& user, FollowerRenderer* target);
    static void swarm(const Skill* skill, FollowerRenderer& user, FollowerRenderer* target);
    static void shuffle(const Skill* skill, FollowerRenderer& user, FollowerRenderer* target);
    static void harden(const Skill* skill, FollowerRenderer& user, FollowerRenderer* target);

    // Whether the sprite stands on the player's side of its battle screen.
    static bool onFirstSide(const FollowerRenderer& sprite);
    // The side container facing the sprite's own, or null off a battle screen.
    static std::shared_ptr<kit::Sprite> opposingSide(const FollowerRenderer& sprite);
    // Adds an effect object above everything on the user's battle screen.
    static void addEffect(FollowerRenderer& user, std::shared_ptr<kit::DisplayObject> effect);
    static void addFlash(FollowerRenderer& user, bool unmirrored, const LightAnim::Options& options);
};

} // namespace skill
