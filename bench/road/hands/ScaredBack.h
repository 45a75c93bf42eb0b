#pragma once
// What a person sees of a Roar of its own team from one look at the battle to the next:
// the foe that stood in front, still standing, now somewhere behind another. Against a
// deity who mends her side, the foe the team had worn down goes back out of reach and
// comes forward again mended; a person who sees it turns the roaring follower to another
// skill (RoarHands.h). A foe that fell and left the front to the next is no such sight.
#include "model/Follower.h"

namespace roar_hands {

class ScaredBack {
public:
    // A look at the foes' line as it stands now; whether the foe in front at the last
    // look stands behind another.
    bool look(const FollowerList& foes);

private:
    const Follower* front_ = nullptr;  // only compared, never followed: the foe may have left
};

} // namespace roar_hands
