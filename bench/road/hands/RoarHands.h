#pragma once
// The skill ring in a story fight, as a player uses it once a follower's Roar works
// against the team: Roar scares the foe in front to the back of its line, out of reach
// of the followers that strike only the foe in front, and a foe that regains its
// strength back there outlasts the battle (the duel drawn). So the follower is pressed
// on the battle screen, the press held until its skill ring shows, and the ring dragged
// to its strongest other striking skill (the highest "value" among those that strike),
// which the follower then uses alone, in this battle and after it, as the ring leaves it.
#include "battle/Battle.h"
#include "frame/FrameHarness.h"

namespace roar_hands {

// The first standing follower of the team that roars and has another striking skill,
// steered to it through its ring; whether one was.
bool steer(FrameHarness& harness, Battle& battle);

} // namespace roar_hands
