#pragma once
// What the deities' spells do: the effect of every spell id.
#include <cstdint>
#include <functional>

class Battle;
class Deity;
class Follower;

namespace skill {

class Spell;

// The effect of a spell: (spell, caster, battle, target or none); true when it
// took effect.
using SpellEffect = std::function<bool(const Spell&, Deity&, Battle&, Follower*)>;

class SpellFunc {
public:
    static constexpr int COUNT = 26;
    // The effect of an id, or nullptr beyond the table.
    static const SpellEffect* effect(int32_t id);
};

} // namespace skill
