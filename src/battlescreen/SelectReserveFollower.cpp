/*
 * Draws the follower's figure once, at construction, and turns a release over it into a call of
 * onPick.
 */
#include "battlescreen/SelectReserveFollower.h"

#include "draw/FollowerFigure.h"
#include "kit/MouseEvent.h"
#include "model/Follower.h"

namespace ui {

SelectReserveFollower::SelectReserveFollower(std::shared_ptr<Follower> f, double px, double py, OnPick pick)
    : follower(std::move(f)), onPick(std::move(pick)) {
    FollowerFigure::drawFollower(graphics(), *follower, 0, 0);
    x = px;
    y = py;
    addEventListener(kit::MouseEvent::MOUSE_UP, this, &SelectReserveFollower::mouse_up);
}

void SelectReserveFollower::mouse_up(kit::MouseEvent&) {
    // Hit points are read at the moment of the release, not when the portrait was drawn.
    if (follower->hp() <= 0) return;
    if (onPick) onPick(follower);
}

}  // namespace ui
