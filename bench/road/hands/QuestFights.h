#pragma once
// What a quest's battles have taught the feet about walking into the next one: the objects
// that began a battle when bumped (a ruler who fights, a guarded prize), and the quests where
// a battle was lost. A team with a follower below half its hit points walks into no group and
// no such object; nor does a deity whose mana is spent, once a battle has been lost in that
// quest, however it began (late places send reinforcements on the heels of a battle won, and
// those are met with whatever mana the first left). The team rests first.
#include <set>
#include <tuple>

namespace quest_walk {

class QuestFights {
public:
    // A misc object of the quest at the location was bumped: a battle that begins before the
    // next step into anything else is its own.
    void bumped(int location, int x, int y) { pending_ = {location, x, y}, armed_ = true; }
    // A step into a group or onto anything that begins no battle: what follows is not the
    // object's.
    void steppedElsewhere() { armed_ = false; }
    // A battle began.
    void fought();
    // A battle in the quest at the location was lost.
    void lost(int location) { lostIn_.insert(location); }

    // Whether bumping the object at (x, y) began a battle before.
    bool beginsFight(int location, int x, int y) const { return fights_.count({location, x, y}) > 0; }

    // Whether the team rests before stepping into what lies at (x, y): a group, or an object
    // that began a battle, while a follower is hurt or while the mana is spent where a
    // battle has been lost.
    bool restFirst(int location, bool group, int x, int y, bool hurt, bool spent) const;

    // Why it rests, for the trace.
    static const char* why(bool hurt) { return hurt ? "hurt, a fight ahead" : "mana spent, a fight ahead"; }

private:
    std::set<std::tuple<int, int, int>> fights_;
    std::set<int> lostIn_;
    std::tuple<int, int, int> pending_{-1, -1, -1};
    bool armed_ = false;
};

} // namespace quest_walk
