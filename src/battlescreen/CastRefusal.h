#pragma once
// Why a spell or an item the player aimed in battle was not used, in the words the battle
// screen shows (BattleNotice). Each answer names the spell or item and, where one is
// concerned, the follower; an empty answer means nothing stands in the way.
#include <cstdint>
#include <string>

class Battle;
class Deity;
class Follower;

class CastRefusal {
public:
    // How many of a hotbar item entry (the complement of its id) the player holds; 0 for a spell.
    static int held(int32_t entry);
    // The name of a hotbar entry (a spell, or the complement of an item's id), or "".
    static std::string nameOf(int32_t entry);
    // What the entry is dropped on, as a hint: "Drag Heal onto one of your followers".
    static std::string howToUse(int32_t entry);
    // Why the entry cannot be used at all now, whatever it is dropped on or however it is
    // clicked: no more of the item, too little mana, the casting wait, the battle held or
    // over, a deity that knows Convert. pausedAtPress: the battle stood still when the
    // drag began.
    static std::string unusable(int32_t entry, const Battle& battle, const Deity& player, bool pausedAtPress);
    // Whether a follower may take an entry of this target code: the test of the drag's
    // highlight and of its drop.
    static bool takes(int32_t code, const Follower& f, int32_t entry, const Deity& player);
    // Why this follower of the side the entry searches does not take it (fallen, hidden,
    // summoned, without mana, ...), or "" when it does.
    static std::string wrongTarget(int32_t entry, const Follower& f, const Deity& player);
    // Why the entry, used on this follower, did nothing (a follower too weak to convert,
    // one that needs no item now).
    static std::string noEffect(int32_t entry, const Follower* f);
    // The follower it was aimed at is no longer under the pointer at the release.
    static std::string moved(int32_t entry, const Follower& aimed);
    // Whether an answer is that the deity's own pool falls short of what the followers'
    // pool could make up: the battle screen then shows the mana slider too.
    static bool asksForSlider(const std::string& why);
};
