#pragma once
// The inventory's lasting boosts, given as a player gives them: a Shield (defence for
// good) or a Vital Horn (maximum hit points for good) found in a chest or given in the
// story goes at once, through the inventory window, to the follower in front of the
// team, who takes the foes' blows first.

namespace lasting_boosts {

// Each boost held given to the team's front follower; whether one was.
bool give();

} // namespace lasting_boosts
