#pragma once
// Which wing's attack a deity whose spell tree offers two (a Neutral one: the Good wing's
// Smite and the Evil wing's Shadow Chain) takes first, as a player chooses it before a
// story fight: the one whose type fares better, by the type table the game shows, against
// the kinds its bestiary holds (every kind it has met, the story fight's foes among them
// once it has been fought). When the deity knows only the other, its points are taken
// back through the spell tree's "(reset)" and spent again in the better order.
#include "Newcomer.h"

namespace spell_wing {

// The deity's points spent again in the order whose first attack fares best against the
// bestiary's kinds, when it has not learnt that attack; whether they were.
bool relearn(const newcomer::Plan& plan);

} // namespace spell_wing
