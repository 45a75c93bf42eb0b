#pragma once
// What the quest's feet have bumped in the quest they walk, each with the quest's state
// then: an object is worth another try once the state has moved on. A quest that keeps it
// between visits (the volcano, walked again by its rope after a rest: its lanes burn, and
// going back to the checkpoints behind costs a visit) finds it still there; another quest,
// a lost battle, or a visit that found nothing more to try starts afresh, since what that
// visit tried led nowhere (a bump the game never answered left the ruler's door tried).
#include <map>
#include <utility>

namespace quest_walk {

class QuestTried {
public:
    // The feet walk into a quest; `keeps`: it is the quest they walked last, and one that
    // keeps what was tried between visits.
    void enter(bool keeps);

    void bumped(int x, int y, int state) { tried_[{x, y}] = state; }
    // Whether the object at (x, y) is still worth a try at the quest's `state`.
    bool fresh(int x, int y, int state) const;

    // Whether the last step found nothing more to try.
    void found(bool nothing) { stuck_ = nothing; }

    // Everything is worth a try again: a lost battle sent the team back, or nothing is left
    // where there is no way out.
    void forget() { tried_.clear(); }
    bool empty() const { return tried_.empty(); }

private:
    std::map<std::pair<int, int>, int> tried_;
    bool stuck_ = false;
};

} // namespace quest_walk
