#pragma once
// One dancer of the dance hall: a follower kind's picture that turns between facing
// left and facing right on a beat shared by every dancer, each (Main::ct - stCt) a
// multiple of BEAT. Exactly one of the two pictures shows at any time; each dancer
// starts on a random side. Both pictures are painted once; frames only swap their
// visibility. It acts only while on the stage; its container (a chunk) owns it.
#include <memory>

#include "kit/StageSprite.h"

namespace world::quest {

class FollowerDance : public kit::StageSprite {
public:
    static constexpr int BEAT = 20;
    // The frame count the beat is counted from; the dance hall sets it on every entry.
    static int stCt;

    FollowerDance(double x, double y, int kind);

    std::shared_ptr<kit::Sprite> left, right;

    void enter_frame(kit::Event& e) override;
};

} // namespace world::quest
