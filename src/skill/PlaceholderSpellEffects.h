#pragma once
// Stands in for the spells' effects until they are written: every cast fails, so
// nothing is paid and no deity's wait starts.
class Battle;
class Deity;
class Follower;

namespace skill {

class Spell;

class PlaceholderSpellEffects {
public:
    static bool noEffect(const Spell&, Deity&, Battle&, Follower*) { return false; }
};

} // namespace skill
