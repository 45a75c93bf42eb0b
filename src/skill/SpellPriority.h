#pragma once
// How the computer deity weighs casting each spell now: one score function per
// spell id. A score that aims at one follower leaves it in `target`.
#include <array>
#include <cstdint>
#include <functional>

class BattleState;
class Deity;
class Follower;

namespace skill {

class Spell;

using SpellScore = std::function<double(const Spell&, Deity&, BattleState&)>;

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

    static double recharge(const Spell&, Deity&, BattleState&);
    static double advance(const Spell&, Deity&, BattleState&);
    static double damage(const Spell&, Deity&, BattleState&);
    static double immobilize(const Spell&, Deity&, BattleState&);
    static double reveal(const Spell&, Deity&, BattleState&);
    static double levitate(const Spell&, Deity&, BattleState&);
    static double aoe_damage(const Spell&, Deity&, BattleState&);
    static double sleep(const Spell&, Deity&, BattleState&);
    static double smoke_screen(const Spell&, Deity&, BattleState&);
    static double heal(const Spell&, Deity&, BattleState&);
    static double chain_damage(const Spell&, Deity&, BattleState&);
    static double restore(const Spell&, Deity&, BattleState&);
    static double revive(const Spell&, Deity&, BattleState&);
    static double divine_blessing(const Spell&, Deity&, BattleState&);
    static double divine_strength(const Spell&, Deity&, BattleState&);
    static double sacrifice(const Spell&, Deity&, BattleState&);
    static double curse(const Spell&, Deity&, BattleState&);
    static double plague(const Spell&, Deity&, BattleState&);
    static double unavailable(const Spell&, Deity&, BattleState&) { return 0; }
};

} // namespace skill
