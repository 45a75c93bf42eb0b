#pragma once
// How the computer deity weighs casting each spell now: one score function per
// spell id. A score that aims at one follower leaves it in `target`.
#include <array>
#include <cstdint>
#include <functional>

class Battle;
class Deity;
class Follower;

namespace skill {

class Spell;

using SpellScore = std::function<double(const Spell&, Deity&, Battle&)>;

class SpellPriority {
public:
    static constexpr int COUNT = 26;
    // The follower the last score chose, or none; read right after the call.
    static Follower* target;

    static const std::array<SpellScore, COUNT>& priority_func();
    // The score of an id, or nullptr beyond the table.
    static const SpellScore* function(int32_t id);

    static bool canTarget(const Follower& f);
    static bool greater(double a, double b);

    static double recharge(const Spell&, Deity&, Battle&);
    static double advance(const Spell&, Deity&, Battle&);
    static double damage(const Spell&, Deity&, Battle&);
    static double immobilize(const Spell&, Deity&, Battle&);
    static double reveal(const Spell&, Deity&, Battle&);
    static double levitate(const Spell&, Deity&, Battle&);
    static double aoe_damage(const Spell&, Deity&, Battle&);
    static double sleep(const Spell&, Deity&, Battle&);
    static double smoke_screen(const Spell&, Deity&, Battle&);
    static double heal(const Spell&, Deity&, Battle&);
    static double chain_damage(const Spell&, Deity&, Battle&);
    static double restore(const Spell&, Deity&, Battle&);
    static double revive(const Spell&, Deity&, Battle&);
    static double divine_blessing(const Spell&, Deity&, Battle&);
    static double divine_strength(const Spell&, Deity&, Battle&);
    static double sacrifice(const Spell&, Deity&, Battle&);
    static double curse(const Spell&, Deity&, Battle&);
    static double plague(const Spell&, Deity&, Battle&);
    static double unavailable(const Spell&, Deity&, Battle&) { return 0; }
};

} // namespace skill
