#pragma once
// How the computer deity weighs casting each spell now, and the target it chose.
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
    // The score of an id, or nullptr beyond the table.
    static const SpellScore* function(int32_t id);
};

} // namespace skill
