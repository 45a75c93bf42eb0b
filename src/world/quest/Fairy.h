#pragma once
// A found fairy that flies after the party: it heads for the cell up and to the left of
// the leader, 4 pixels a frame on each axis (8 while a window is open), and bobs on a
// 16-frame triangle wave. It is made beside the party sprite (a sibling above it, in the
// same pixel coordinates) by create, which adds it there; that container owns it. It
// acts only while on the stage and is not saved: the sky quest makes a new one from its
// own progress on each entry.
#include <memory>

#include "kit/StageSprite.h"

namespace world {
class Followers;
}

namespace world::quest {

class Fairy : public kit::StageSprite {
public:
    static constexpr int STEP = 4, PAUSED_STEP = 8;
    static constexpr int BOB_PERIOD = 16;
    static constexpr double BOB_HEIGHT = 5;
    // Misc pictures 12 and 13 of the core sheet are the two fairies.
    static constexpr int FIRST_PICTURE = 12;

    // A fairy over cell (x, y), added as the last child of the party's container.
    static std::shared_ptr<Fairy> create(Followers& followers, int x, int y, int variant);
    Fairy(Followers& followers, int x, int y, int variant);

    std::weak_ptr<Followers> followers;  // the party sprite; expired once it is gone
    int ct = 0;
    int curx, cury;

    void enter_frame(kit::Event& e) override;

private:
    static int approach(int from, int to, int step);
};

} // namespace world::quest
