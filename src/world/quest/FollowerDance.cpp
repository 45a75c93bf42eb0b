/*
 * Shows a dancing follower by painting its two facings once and hiding one at random. From then on
 * the frame handler only exchanges which of them is visible.
 */
#include "world/quest/FollowerDance.h"

#include "draw/FollowerPicture.h"
#include "kit/Random.h"
#include "model/FollowerType.h"
#include "shell/Main.h"

namespace world::quest {

namespace {
constexpr double DANCER_PICTURE_OFFSET = 0.5;
}

int FollowerDance::stCt = 0;

FollowerDance::FollowerDance(double xIn, double yIn, int kind) : kit::StageSprite({.frames = true}) {
    x = xIn;
    y = yIn;
    mouseEnabled = false;
    const FollowerType& type = *FollowerType::list.at(kind);
    left = std::make_shared<kit::Sprite>();
    Main::drawCore(left->graphics(), type.draw(DANCER_PICTURE_OFFSET, DANCER_PICTURE_OFFSET));
    addChild(left);
    right = std::make_shared<kit::Sprite>();
    FollowerPicture::drawRev(right->graphics(), type, DANCER_PICTURE_OFFSET, DANCER_PICTURE_OFFSET);
    addChild(right);
    if (kit::random() < 0.5)
        left->visible = false;
    else
        right->visible = false;
}

// With stCt at 7 the swaps fall on counts 7, 27 and 47. All dancers swap on the same frame, so two
// that start on opposite sides stay opposite.
void FollowerDance::enter_frame(kit::Event&) {
    if ((Main::ct - stCt) % BEAT != 0) return;
    bool facedLeft = left->visible;
    left->visible = !facedLeft;
    right->visible = facedLeft;
}

} // namespace world::quest
