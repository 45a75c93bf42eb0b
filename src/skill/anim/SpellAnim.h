#pragma once
// How every spell cast looks in battle: one animation per spell id, run on the
// follower sprite the spell aims at (the player's side or the other). It adds its
// pictures and flashes to that sprite's battle screen and plays its sound at once;
// it never calls back into the battle. Entries that show something need a sprite
// standing in a side container; given none they do nothing.
#include <functional>
#include <vector>

class Deity;
class FollowerRenderer;

namespace skill {

class Spell;

class SpellAnim {
public:
    using AnimFunc = std::function<void(const Spell&, Deity&, FollowerRenderer*)>;
    static constexpr double ABOVE_SCREEN = -16;  // where dropped pictures start
    static constexpr double PANEL_Y = 176;       // where rising pictures start

    static void no_anim(const Spell&, Deity&, FollowerRenderer*) {}
    static void advance(const Spell&, Deity&, FollowerRenderer*);
    static AnimFunc projectile(int n, bool sound = true);
    static AnimFunc projectile_up(int n);
    static void daze(const Spell&, Deity&, FollowerRenderer* f);
    static AnimFunc magic(int color, double alpha);
    static AnimFunc chain(AnimFunc inner, int sound);
    static void sacrifice(const Spell&, Deity&, FollowerRenderer* f);
    static AnimFunc projectile_fade(int n, bool sound = true);
    // Index = spell id, 0 to 25.
    static const std::vector<AnimFunc> anim_func;

    // The animation of the spell's id; an id without one shows nothing.
    static void show(const Spell& spell, Deity& deity, FollowerRenderer* target);
};

} // namespace skill
